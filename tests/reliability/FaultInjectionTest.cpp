// Faults injected through the simulated desktop while the program plays a recorded
// replica screen (an arithmetic round, 7x8, answer 56): the game window closed, moved
// or resized, a capture that fails, the browser losing the front, the user's button
// held, the tick counter wrapping through 2^32. Wanted in every case: no click outside
// the game window, no click on a key that is not the answer's, and nothing lost (once
// the fault is over, the next readings play the answer again).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/LiveGame.h"
#include "desktop/PlayState.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/sim/SimDesktop.h"
#include "play/Engine.h"
#include "play/RoundDispatcher.h"
#include "play/RoundReaders.h"
#include "support/SourcePaths.h"
#include "tools/common/PictureFile.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;
using platform::SimDesktop;
using platform::WindowHandle;

constexpr Point At{30, 20};  // the game window's corner on the screen

// The play cycle's view of automatic play, over the planner's own points.
class CyclePlay final : public PlayState {
public:
    explicit CyclePlay(Engine& engine) : engine_(engine) {}
    bool autoPlayOn() const override { return true; }
    bool alwaysPlayAgain() const override { return true; }
    bool playHintMode() const override { return false; }
    int32_t playSpeed() const override { return 2; }
    std::array<Point, 3> solutionPoints() const override {
        return {engine_.solutionPoint(0), engine_.solutionPoint(1), engine_.solutionPoint(2)};
    }
    void clearSolution() override { engine_.clearSolution(); }
    void recordCover(Point windowPoint) override { covers.push_back(windowPoint); }

    std::vector<Point> covers;

private:
    Engine& engine_;
};

// The recorded screen in a browser window on a desktop of its own, made current, and
// the program's model, round data and planner over it.
struct PlayedScreen {
    PlayedScreen() {
        desktop.makeCurrent();
        platform::SetCurrentRandom(&random);
        tools::PictureFileResult capture =
            tools::LoadPictureFile((fs::path(zandrel::testing::FixturesDir()) / "code08-arith-a.window.png").string());
        EXPECT_TRUE(capture.picture) << capture.error;
        picture = capture.picture.clone();
        std::ifstream in(fs::path(zandrel::testing::FixturesDir()) / "code08-arith-a.json");
        truth = nlohmann::json::parse(in);
        game = desktop.addWindow(Rect{At.x, At.y, At.x + picture.width(), At.y + picture.height()},
                                 std::move(capture.picture), "Chrome_WidgetWin_1", "Brain game - Browser");
        desktop.setForegroundWindow(game);
        live.screen.window().remember(game);
        // The monitor ticks before: the free search has found the game.
        for (int pass = 0; pass < 6 && !live.locate(); ++pass) {
        }
    }
    ~PlayedScreen() {
        desktop.setCaptureHook({});
        platform::SetCurrentRandom(nullptr);
    }

    // One tick of automatic play: a reading (with its locate pass), the plan, its actions.
    void tick() {
        const ActionList actions = engine.plan(live.readRound());
        live.performActions(actions, play);
    }

    // The key of the answer's digit under a window point, or "" for none.
    std::string keyAt(Point p) const {
        for (const auto& t : truth["targets"]) {
            const Rect r{t["rect"][0], t["rect"][1], t["rect"][2], t["rect"][3]};
            if (p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom) return t["value"];
        }
        return "";
    }

    // What the game window received, checked: every button press inside the window,
    // given to it, on the answer's keys in order. Returns the keys pressed.
    // The window's corner is where it stands now, or At when it is gone.
    std::string pressedKeys(const std::string& what) {
        Rect outer{At.x, At.y, 0, 0};
        desktop.windowRect(game, outer);
        std::string keys;
        for (const SimDesktop::Delivery& d : desktop.deliveries()) {
            if (!d.event.isButton(platform::MouseButton::Primary, platform::Press::Down)) continue;
            EXPECT_EQ(d.window, game) << what << ": a press outside the game window";
            const Point p{d.screen.x - outer.left - pageShift, d.screen.y - outer.top};
            keys += keyAt(p).empty() ? "?" : keyAt(p);
        }
        const std::string expected = truth["expected"];
        EXPECT_EQ(expected.rfind(keys, 0), 0u) << what << ": pressed " << keys << ", the answer is " << expected;
        return keys;
    }

    SimDesktop desktop{1400, 900, Rgb(30, 30, 30)};
    platform::SeededRandom random{11};
    Picture picture;
    nlohmann::json truth;
    WindowHandle game = 0;
    int32_t pageShift = 0;  // how far the page moved right inside the window
    WindowHandle cover = 0;  // another program's window over the game, while there is one
    LiveGame live{[](std::function<void()> work) {
        work();
        return true;
    }};
    Engine& engine = live.engine;
    CyclePlay play{engine};
};

TEST(Faults, WithoutAFaultTheAnswerIsPlayedOnceAtTheSecondReading) {
    PlayedScreen f;
    std::string keys;
    for (int t = 1; t <= 4; ++t) {
        f.desktop.clearInputs();
        f.tick();
        keys += f.pressedKeys("no fault") + ",";
    }
    EXPECT_EQ(keys, ",56,,,");
    EXPECT_EQ(f.desktop.sleptMilliseconds(), 63u);
}

// A fault, the tick after which it starts (1: before the answer settles and is played,
// 2: after it was played) and what the game window received tick by tick: the keys
// pressed, "|" where the fault ends. Ten ticks in all; the tick counter's total is
// that of the run without a fault (two pauses of 8 to 15 ms per key, 63 ms here).
struct Fault {
    const char* what;
    std::function<void(PlayedScreen&)> inject;   // between two ticks
    std::function<bool(PlayedScreen&)> capture;  // at every capture of the next tick
    std::function<void(PlayedScreen&)> undo;     // the fault is over, two ticks later
    const char* afterTick1;
    const char* afterTick2;
};

// The page as a browser shows it in a window `wider` pixels wider: centred.
Picture Recentred(const Picture& page, int32_t wider) {
    Picture out = Picture::create(page.width() + wider, page.height(), 32);
    out.fill(Rgb(255, 255, 255));
    for (int32_t y = 0; y < page.height(); ++y)
        for (int32_t x = 0; x < page.width(); ++x) out.setPixel(x + wider / 2, y, page.pixel(x, y));
    return out;
}

TEST(Faults, NoClickOutsideTheWindowNoWrongKeyNothingLost) {
    // A window of another program over a part of the game window (window coordinates,
    // inclusive), showing what the game showed there; not in front.
    const auto coverPart = [](PlayedScreen& f, const Rect& r) {
        const Rect onScreen{At.x + r.left, At.y + r.top, At.x + r.right + 1, At.y + r.bottom + 1};
        f.cover = f.desktop.addWindow(onScreen,
                                      f.desktop.captureArea(f.desktop.desktopWindow(),
                                                            Rect{onScreen.left, onScreen.top, onScreen.right - 1, onScreen.bottom - 1}),
                                      "Notifier", "Update");
    };
    const auto keyRect = [](PlayedScreen& f, const std::string& key) {
        for (const auto& t : f.truth["targets"])
            if (t["value"] == key) return Rect{t["rect"][0], t["rect"][1], t["rect"][2], t["rect"][3]};
        return Rect{};
    };
    const auto other = [](PlayedScreen& f) {
        return f.desktop.addWindow(Rect{900, 700, 1000, 800}, Picture(), "Notepad", "Untitled");
    };
    const Rect home{At.x, At.y, At.x + 850, At.y + 681};
    const Rect moved{At.x + 40, At.y + 30, At.x + 40 + 850, At.y + 30 + 681};
    const auto recentre = [](PlayedScreen& f) {
        f.desktop.resizeWindow(f.game, 850 + 150, 681);
        f.desktop.window(f.game)->content = Recentred(f.picture, 150);
        f.pageShift = 75;
    };
    const Fault faults[] = {
        {"window closed", [](PlayedScreen& f) { f.desktop.removeWindow(f.game); }, {}, {}, "|", "56|"},
        {"front lost", [&](PlayedScreen& f) { f.desktop.setForegroundWindow(other(f)); }, {},
         [](PlayedScreen& f) { f.desktop.setForegroundWindow(f.game); }, "|56", "56|"},
        {"button held", [](PlayedScreen& f) { f.desktop.setButtonDown(platform::MouseButton::Primary, true); }, {},
         [](PlayedScreen& f) { f.desktop.setButtonDown(platform::MouseButton::Primary, false); }, "|56", "56|"},
        {"window moved", [&](PlayedScreen& f) { f.desktop.moveWindow(f.game, moved); }, {}, {}, "56|", "56|"},
        {"window cut to 600 x 450", [&](PlayedScreen& f) { f.desktop.resizeWindow(f.game, 600, 450); }, {},
         [&](PlayedScreen& f) { f.desktop.moveWindow(f.game, home); }, "|56", "56|"},
        {"window widened, page re-centred", recentre, {}, {}, "56|", "56|"},
        {"moved mid-reading", {}, [&](PlayedScreen& f) { f.desktop.moveWindow(f.game, moved); return true; }, {},
         "|56", "56|"},
        {"re-centred mid-reading", {}, [&](PlayedScreen& f) { if (f.desktop.window(f.game)->content.width() == 850) recentre(f); return true; }, {},
         "|56", "56|"},
        {"closed mid-reading", {}, [&](PlayedScreen& f) { f.desktop.removeWindow(f.game); return true; }, {}, "|", "56|"},
        {"capture fails", {}, [](PlayedScreen&) { return false; }, {}, "|56", "56|"},
        {"tick wraps through 2^32", [](PlayedScreen& f) { f.desktop.setTick(0xFFFFFFFFu - 40); }, {}, {}, "56|", "56|"},
        // Another window over the game that shows what the game showed, so the readings
        // go on: nothing reaches it, and the answer none of whose keys was pressed is
        // planned afresh once it is gone.
        {"a window over the whole game", [&](PlayedScreen& f) { coverPart(f, Rect{0, 0, 849, 680}); }, {},
         [](PlayedScreen& f) { f.desktop.removeWindow(f.cover); }, "|56", "56|"},
        // Over the answer's second key only: the first is pressed, and a half-typed
        // answer is never typed again.
        {"a window over the second key", [&](PlayedScreen& f) { coverPart(f, keyRect(f, "6")); }, {},
         [](PlayedScreen& f) { f.desktop.removeWindow(f.cover); }, "5|", "56|"},
    };
    for (const Fault& fault : faults)
        for (int before = 1; before <= 2; ++before) {
            SCOPED_TRACE(std::string(fault.what) + " after tick " + std::to_string(before));
            PlayedScreen f;
            std::string keys;
            for (int t = 1; t <= 10; ++t) {
                if (t == before + 1) {
                    if (fault.inject) fault.inject(f);
                    if (fault.capture)
                        f.desktop.setCaptureHook([&](WindowHandle, const Rect&) { return fault.capture(f); });
                }
                if (t == before + 2) f.desktop.setCaptureHook({});
                if (t == before + 3) {
                    if (fault.undo) fault.undo(f);
                    keys += "|";
                }
                f.desktop.clearInputs();
                f.tick();
                keys += f.pressedKeys(fault.what);
            }
            EXPECT_EQ(keys, before == 1 ? fault.afterTick1 : fault.afterTick2);
            // (A click refused under a cover draws its point from the random source and
            // waits before the pointer goes back: the keys' holds then differ.)
            if (keys.find("56") != std::string::npos && f.play.covers.empty()) {
                EXPECT_EQ(f.desktop.sleptMilliseconds(), 63u);
            }
            if (f.cover) {
                EXPECT_EQ(f.play.covers.empty(), keys == "56|") << "refused clicks were recorded";
            }
            EXPECT_FALSE(f.engine.plannerBusy());
        }
}

}  // namespace
}  // namespace zandrel
