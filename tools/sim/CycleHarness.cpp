/*
 * Builds the play cycle on a simulated 1600 x 1000 desktop. Members are built in declaration
 * order, so the desktop is made current and given its display scale, local time and seeded random
 * source before any window is added. The dialog and its AutoPlay button windows come next, then
 * the replica browser and the program's pieces. The cycle talks to a HarnessView that records each
 * call and passes it on to the DialogView. Time moves only through the desktop's runFor, which
 * runUntil calls in fixed steps.
 */
#include "tools/sim/CycleHarness.h"

#include "app/DialogIds.h"
#include "ui/SkinLayout.h"
#include "ui/UiArt.h"

namespace zandrel::sim {

namespace {

// Where the main dialog and its "AutoPlay" button stand on the 1600 x 1000 screen;
// the browser stands left of it.
constexpr Rect DialogRect{1300, 300, 1533, 690};
constexpr Rect AutoPlayRect{1418, 592, 1521, 625};
constexpr Point BrowserCorner{40, 30};
// The simulated moment the program starts (local time, ms since 1970).
constexpr int64_t StartLocalTime = 1700000000000;

// A delay of 0 runs the work inline; any other delay posts it to the desktop's queue. The desktop
// is captured by reference, so it must outlive the starter.
Engine::WorkerStarter Starter(platform::SimDesktop& desktop, uint32_t delayMs) {
    if (delayMs == 0)
        return [](std::function<void()> work) {
            work();
            return true;
        };
    return [&desktop, delayMs](std::function<void()> work) {
        desktop.post(std::move(work), delayMs);
        return true;
    };
}

}  // namespace

bool HarnessView::setStatusText(int32_t index, const std::string& text, bool redraw) {
    // Only slots 0 to 4 are accepted; other indexes return false and are not passed on.
    if (index < 0 || index > 4) return false;
    slots[index] = text;
    // Repeats in a row are skipped: setting "A", "A", "B", "A" records A, B, A.
    if (index == 0 && (stateTexts.empty() || stateTexts.back() != text)) stateTexts.push_back(text);
    if (next) next->setStatusText(index, text, redraw);
    return true;
}

void HarnessView::setAutoPlayLook(bool on) {
    autoPlayLook = on;
    if (next) next->setAutoPlayLook(on);
}

void HarnessView::setStatus(const Status& status) {
    lastStatus = status;
    ++statusCalls;
    if (next) next->setStatus(status);
}

void HarnessView::showActions(const ActionList& actions) {
    lastActions = actions;
    ++actionCalls;
    if (next) next->showActions(actions);
}

CycleHarness::MadeCurrent::MadeCurrent(platform::SimDesktop& d, platform::RandomSource& r, int32_t scalePercent) {
    d.makeCurrent();
    d.setDisplayScalePercent(scalePercent);
    d.setLocalTime(StartLocalTime);
    platform::SetCurrentRandom(&r);
}

// Only the random source is reset here.
CycleHarness::MadeCurrent::~MadeCurrent() { platform::SetCurrentRandom(nullptr); }

CycleHarness::CycleHarness(const std::vector<RecordedScreen>& screens, HarnessOptions options)
    : random_(options.game.seed),
      current_(desktop, random_, options.displayScalePercent),
      dialog(desktop.addWindow(DialogRect, Picture::create(DialogRect.right - DialogRect.left,
                                                           DialogRect.bottom - DialogRect.top, 32),
                               "#32770", "Zandrel 1.0 - Pogo version")),
      autoPlayButton(desktop.addChildWindow(dialog, AutoPlayRect, "Button", "AutoPlay")),
      game(screens, options.game),
      browser(desktop, game, BrowserCorner),
      settings(options.settings),
      live(Starter(desktop, options.plannerDelayMs)),
      skin(DialogTemplate, SkinBitmap),
      feed(live.round, [this] { return live.currentScreen(); }, live.engine, settings),
      display(feed),
      dialogView(skin, display, autoPlayButton),
      cycle(live, settings, view) {
    live.screen.window().setOwnWindow(dialog);
    view.button = autoPlayButton;
    view.next = &dialogView;
    skin.initialise(SkinWidth, SkinHeight);
    // The pointer starts at the button's centre, (1418 + 1521) / 2 = 1469 and (592 + 625) / 2 =
    // 608.
    desktop.setCursor(Point{(AutoPlayRect.left + AutoPlayRect.right) / 2, (AutoPlayRect.top + AutoPlayRect.bottom) / 2});
}

CycleHarness::~CycleHarness() = default;

void CycleHarness::pressAutoPlay() {
    desktop.setCursor(Point{(AutoPlayRect.left + AutoPlayRect.right) / 2, (AutoPlayRect.top + AutoPlayRect.bottom) / 2});
    cycle.onAutoPlay();
}

// The condition is checked before each step, so with maxMs 120 and stepMs 50 the desktop runs 150
// ms before the final check.
bool CycleHarness::runUntil(const std::function<bool()>& condition, uint64_t maxMs, uint32_t stepMs) {
    for (uint64_t waited = 0; waited < maxMs; waited += stepMs) {
        if (condition()) return true;
        desktop.runFor(stepMs);
    }
    return condition();
}

}  // namespace zandrel::sim
