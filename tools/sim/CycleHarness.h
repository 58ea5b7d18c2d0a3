// The whole play cycle on a simulated desktop: the replica game in a browser window,
// the program's game screen model, round dispatcher and planner, and the main
// dialog's play cycle with a view that records what it was shown. Headless, on the
// desktop's virtual clock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/CycleView.h"
#include "app/DialogView.h"
#include "app/LiveGame.h"
#include "app/PlayCycle.h"
#include "platform/Random.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimShell.h"
#include "settings/Settings.h"
#include "tools/sim/ReplicaBrowser.h"
#include "tools/sim/ReplicaGame.h"
#include "ui/GameFeed.h"
#include "ui/HintDisplay.h"
#include "ui/SkinDialog.h"

namespace zandrel::sim {

// The dialog's texts and the hint display's input as the cycle set them, passed on to
// the program's own skinned dialog and hint display.
class HarnessView final : public CycleView {
public:
    bool setStatusText(int32_t index, const std::string& text, bool redraw) override;
    void setAutoPlayLook(bool on) override;
    void setStatus(const Status& status) override;
    void showActions(const ActionList& actions) override;
    platform::WindowHandle autoPlayButton() const override { return button; }

    std::string slots[5];
    // Every text slot 0 showed, without repeats in a row.
    std::vector<std::string> stateTexts;
    bool autoPlayLook = false;
    Status lastStatus;
    ActionList lastActions;
    int statusCalls = 0;
    int actionCalls = 0;
    platform::WindowHandle button = 0;
    // Where everything is passed on to; none at first.
    CycleView* next = nullptr;
};

struct HarnessOptions {
    GameOptions game;
    Settings settings;
    // 0: the planner's worker runs at once; else it finishes this long after it was
    // started, through the message queue, so that the cycle waits for it.
    uint32_t plannerDelayMs = 0;
    // The desktop's display scale, which the browser draws its page at.
    int32_t displayScalePercent = 100;
};

class CycleHarness {
public:
    CycleHarness(const std::vector<RecordedScreen>& screens, HarnessOptions options);
    ~CycleHarness();
    CycleHarness(const CycleHarness&) = delete;
    CycleHarness& operator=(const CycleHarness&) = delete;

    // The end of the dialog's initialisation: monitoring starts.
    void start() { cycle.start(); }
    // The user clicks "AutoPlay" (the pointer is on the button).
    void pressAutoPlay();
    void runFor(uint64_t milliseconds) { desktop.runFor(milliseconds); }
    // Runs in steps of `stepMs` until the condition holds; false when `maxMs` passed first.
    bool runUntil(const std::function<bool()>& condition, uint64_t maxMs, uint32_t stepMs = 50);

    platform::SimDesktop desktop{1600, 1000, Rgb(58, 110, 165)};

private:
    struct MadeCurrent {
        MadeCurrent(platform::SimDesktop& d, platform::RandomSource& r, int32_t scalePercent);
        ~MadeCurrent();
    };
    platform::SeededRandom random_;
    MadeCurrent current_;

public:
    platform::SimShell shell;
    platform::SimSupportLibrary library{desktop};
    platform::SimShellScope shellScope{shell, library};
    platform::WindowHandle dialog = 0;
    platform::WindowHandle autoPlayButton = 0;
    ReplicaGame game;
    ReplicaBrowser browser;
    Settings settings;
    LiveGame live;
    // The main dialog's look and the hint display, as the cycle feeds them.
    SkinDialog skin;
    GameFeed feed;
    HintDisplay display;
    DialogView dialogView;
    HarnessView view;
    PlayCycle cycle;
};

}  // namespace zandrel::sim
