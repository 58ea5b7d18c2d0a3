// A simulated desktop installed as the program's desktop, input queue, clock and
// message queue, and synthetic template pictures drawn into window pictures.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/PlayState.h"
#include "game/Templates.h"
#include "imaging/TemplateSearch.h"
#include "platform/Random.h"
#include "platform/sim/SimDesktop.h"
#include "support/Pictures.h"

namespace zandrel::testing {

using platform::SimDesktop;
using platform::WindowHandle;

// Hands out given numbers, then zeros.
class ScriptedRandom final : public platform::RandomSource {
public:
    explicit ScriptedRandom(std::vector<int32_t> values = {}) : values_(values.begin(), values.end()) {}
    void seed(uint32_t) override {}
    int32_t next() override {
        if (values_.empty()) return 0;
        const int32_t v = values_.front();
        values_.pop_front();
        return v;
    }
    void push(int32_t v) { values_.push_back(v); }

private:
    std::deque<int32_t> values_;
};

// The grey that game pictures of the tests are painted on; far from every colour of
// the synthetic templates, which are made of 0 and 255 channels only.
constexpr ColorRef Backdrop = Rgb(128, 128, 128);

// A picture of random primary colours for each template, of the template's size.
inline Picture TemplatePicture(int32_t id) {
    for (const TemplateInfo& s : AllTemplates()) {
        if (IdOf(s.name) != id) continue;
        Picture p = Picture::create(s.width, s.height, 24);
        std::mt19937 rng{uint32_t(id)};
        for (int32_t y = 0; y < s.height; ++y)
            for (int32_t x = 0; x < s.width; ++x) {
                const uint32_t bits = rng() % 8;
                p.setPixel(x, y, Rgb(bits & 1 ? 255 : 0, bits & 2 ? 255 : 0, bits & 4 ? 255 : 0));
            }
        return p;
    }
    return Picture();
}

// Draws the template so that its match point lands on (x, y) of the picture.
inline void DrawTemplate(Picture& into, int32_t id, Point at) {
    const Picture t = TemplatePicture(id);
    Paste(into, t, at.x - t.width() / 2, at.y - t.height() / 2);
}

// The inclusive rectangle the template covers when its match point is at `at`.
inline Rect TemplateArea(int32_t id, Point at) {
    for (const TemplateInfo& s : AllTemplates())
        if (IdOf(s.name) == id)
            return Rect{at.x - s.width / 2, at.y - s.height / 2, at.x - s.width / 2 + s.width - 1,
                        at.y - s.height / 2 + s.height - 1};
    return Rect{0, 0, -1, -1};
}

inline void FillRect(Picture& into, const Rect& r, ColorRef c) {
    for (int32_t y = r.top; y <= r.bottom; ++y)
        for (int32_t x = r.left; x <= r.right; ++x) into.setPixel(x, y, c);
}

inline Picture TemplatePicture(Template t) { return TemplatePicture(IdOf(t)); }
inline void DrawTemplate(Picture& into, Template t, Point at) { DrawTemplate(into, IdOf(t), at); }
inline Rect TemplateArea(Template t, Point at) { return TemplateArea(IdOf(t), at); }

// Every template as its synthetic picture.
inline const TemplateSet& SyntheticTemplates() {
    static const TemplateSet set = [] {
        TemplateSet t;
        for (const TemplateInfo& s : AllTemplates()) t.replace(s.name, TemplatePicture(s.name));
        return t;
    }();
    return set;
}

// A simulated 1600 x 1000 screen made current, a scripted random source; everything
// undone afterwards. Game screens of the tests are drawn with the synthetic templates.
class OnDesktop : public ::testing::Test {
protected:
    OnDesktop() {
        desktop.makeCurrent();
        platform::SetCurrentRandom(&random);
    }
    ~OnDesktop() override { platform::SetCurrentRandom(nullptr); }

    // A browser window showing the picture at the screen position, in front.
    WindowHandle addBrowser(Point at, Picture picture, const char* className = "Chrome_WidgetWin_1",
                            const char* title = "Brain game - Browser") {
        const Rect outer{at.x, at.y, at.x + picture.width(), at.y + picture.height()};
        const WindowHandle w = desktop.addWindow(outer, std::move(picture), className, title);
        desktop.setForegroundWindow(w);
        return w;
    }

    SimDesktop desktop{1600, 1000, Rgb(20, 60, 20)};
    ScriptedRandom random;
};

// The play cycle's flags and the planner's points as plain values.
struct FakePlay final : PlayState {
    bool autoPlay = true;
    bool playAgain = true;
    bool hintMode = false;
    int32_t speed = 2;
    std::array<Point, 3> points{NoPoint, NoPoint, NoPoint};
    int clears = 0;
    std::vector<Point> covers;  // every cover recorded, at the refused click's window point

    bool autoPlayOn() const override { return autoPlay; }
    bool alwaysPlayAgain() const override { return playAgain; }
    bool playHintMode() const override { return hintMode; }
    int32_t playSpeed() const override { return speed; }
    std::array<Point, 3> solutionPoints() const override { return points; }
    void clearSolution() override {
        points = {NoPoint, NoPoint, NoPoint};
        ++clears;
    }
    void recordCover(Point windowPoint) override { covers.push_back(windowPoint); }
};

}  // namespace zandrel::testing
