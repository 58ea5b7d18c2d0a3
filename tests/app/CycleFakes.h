// A scripted game and a recording view for the play cycle, and a simulated desktop
// made current for the cycle's clock, timers, input and windows.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/CycleGame.h"
#include "app/CycleView.h"
#include "platform/Random.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimShell.h"
#include "support/GameWords.h"

namespace zandrel::testing {

using platform::SimDesktop;
using platform::WindowHandle;

// The game as plain values the test sets; every call the cycle makes is counted.
class FakeGame final : public CycleGame {
public:
    bool window = true;
    bool area = true;
    bool front = true;
    bool zoomPending = false;
    bool panelLeft = false;
    bool locateResult = true;  // what a locate pass finds (and then the area is known)
    int32_t tokens = 0;
    int32_t score = 0;
    Status status;
    ActionList planned;          // what plan() returns
    bool busyAfterPlan = false;  // plan() starts a worker that the test finishes
    bool busy = false;
    bool valid = false;
    std::array<Point, 3> points{Point{-1, -1}, Point{-1, -1}, Point{-1, -1}};
    WindowHandle handle = 0;

    int locates = 0;
    int readings = 0;
    int plans = 0;
    int broughtToFront = 0;
    std::vector<ActionList> performed;
    std::vector<int> readingsBeforePerforming;  // the readings made before each performActions
    // Runs inside performActions, as the action executor would (it may record a cover).
    std::function<void(PlayState&)> whilePerforming;

    bool locate() override {
        ++locates;
        if (locateResult) area = window = true;
        return locateResult;
    }
    bool hasWindow() const override { return window; }
    bool hasGameArea() const override { return window && area; }
    bool isGameInFront() const override { return hasGameArea() && front; }
    void bringToFront() override {
        ++broughtToFront;
        front = true;
    }
    bool zoomResetPending() const override { return zoomPending; }
    bool resultsPanelLeft() const override { return panelLeft; }
    int32_t readResultTokens() override { return tokens; }
    int32_t readResultScore() override { return score; }
    WindowHandle gameWindow() const override { return window ? handle : 0; }
    Status readRound() override {
        ++readings;
        return status;
    }
    void resetStatus() override { status = Status(); }
    ActionList plan(const Status&) override {
        ++plans;
        if (busyAfterPlan) busy = true;
        return planned;
    }
    bool plannerBusy() const override { return busy; }
    bool solutionValid() const override { return valid; }
    std::array<Point, 3> solutionPoints() const override { return points; }
    void clearSolution() override { points = {Point{-1, -1}, Point{-1, -1}, Point{-1, -1}}; }
    bool performActions(const ActionList& actions, PlayState& play) override {
        performed.push_back(actions);
        readingsBeforePerforming.push_back(readings);
        if (whilePerforming) whilePerforming(play);
        return true;
    }

    // The worker finishes: the flag clears, the result is valid or not.
    void finishWorker(bool withResult) {
        busy = false;
        busyAfterPlan = false;
        valid = withResult;
        if (withResult) points[0] = Point{10, 10};
    }
};

inline Status StatusWith(int index) {
    Status s;
    s.setShown(Control(index));
    return s;
}

class RecordingView final : public CycleView {
public:
    std::array<std::string, 5> slots;
    std::vector<std::pair<int32_t, std::string>> texts;  // every setStatusText with a valid index
    std::vector<bool> looks;
    std::vector<Status> statuses;
    std::vector<ActionList> shown;
    WindowHandle button = 0;

    bool setStatusText(int32_t index, const std::string& text, bool) override {
        if (index < 0 || index > 4) return false;
        slots[size_t(index)] = text;
        texts.emplace_back(index, text);
        return true;
    }
    void setAutoPlayLook(bool on) override { looks.push_back(on); }
    void setStatus(const Status& status) override { statuses.push_back(status); }
    void showActions(const ActionList& actions) override { shown.push_back(actions); }
    WindowHandle autoPlayButton() const override { return button; }

    // Every text slot 0 showed, in order, without repeats in a row.
    std::vector<std::string> stateTexts() const {
        std::vector<std::string> out;
        for (const auto& [i, t] : texts)
            if (i == 0 && (out.empty() || out.back() != t)) out.push_back(t);
        return out;
    }
};

// A simulated desktop made current with a fixed random source, and the main dialog
// as a window of it with an "AutoPlay" button child.
class CycleDesktop : public ::testing::Test {
protected:
    CycleDesktop() {
        desktop.makeCurrent();
        platform::SetCurrentRandom(&random);
        Picture face = Picture::create(233, 390, 32);
        dialog = desktop.addWindow(Rect{1300, 300, 1533, 690}, std::move(face), "#32770", "Zandrel 1.0 - Pogo version");
        autoPlayButton = desktop.addChildWindow(dialog, Rect{1418, 592, 1521, 625}, "Button", "AutoPlay");
    }
    ~CycleDesktop() override { platform::SetCurrentRandom(nullptr); }

    SimDesktop desktop{1600, 1000};
    platform::SeededRandom random{7};
    WindowHandle dialog = 0;
    WindowHandle autoPlayButton = 0;
};

}  // namespace zandrel::testing
