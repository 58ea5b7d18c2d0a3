/*
 * Runs the play cycle from timer ticks. A monitor tick keeps locating and reading the game,
 * updates statistics and status texts, and shows hints when asked. While automatic play is on, an
 * auto-step tick reads a round, asks the planner and performs its actions. When the planner is
 * still busy, the StepWait or HintWait timer polls until it is done, then clicks or shows the
 * answer from a fresh reading. The state record carries the flags shared between ticks: automatic
 * play and one-move mode, whether a step may start, the cover point and the hold-to-stop clock.
 * Most handlers kill their own timer and set it again when the cycle should go on.
 */
#include "app/PlayCycle.h"

#include <cmath>
#include <cstdio>

#include "app/CycleTimers.h"
#include "game/Pace.h"
#include "desktop/ClickReach.h"
#include "desktop/InputDriver.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Input.h"
#include "platform/SupportLibrary.h"

namespace zandrel {

namespace {

// Indexes of the view's status-bar texts, passed to setStatusText.
constexpr int32_t StatusTextSlot = 0;
constexpr int32_t ElapsedSlot = 1;
constexpr int32_t GamesSlot = 2;
constexpr int32_t HiScoreSlot = 3;
constexpr int32_t TokensSlot = 4;

// Switching automatic play on moves the pointer up off the "AutoPlay" button.
constexpr int32_t PointerLift = 25;
// A hold of the primary button this long, within HoldRadius pixels, stops automatic play.
constexpr uint32_t HoldToStopMs = 3000;
constexpr double HoldRadius = 15.0;
// "Play Hint" with nothing to play gives up after this long.
constexpr uint32_t PlayHintPatienceMs = 3000;

// A reading that shows the Play Again control counts as the game-over screen.
bool GameOverShowing(const Status& status) { return status.shows(Control::PlayAgain); }

// Thirty-two bytes hold each format with any int, so the text is never cut short.
std::string Counter(const char* format, int32_t value) {
    char text[32];
    std::snprintf(text, sizeof text, format, int(value));
    return text;
}

}  // namespace

std::string GamesText(int32_t games) { return Counter("Games: %d", games); }
std::string HiScoreText(int32_t score) { return Counter("HiScore: %d", score); }
std::string TokensText(int32_t tokens) { return Counter("Tokens: %d", tokens); }

// A pending zoom reset or a 100 % scale gives the plain searching text; other scales report
// whether the zoom plan is readable, e.g. the searching text followed by " at 125 %".
std::string SearchingText(bool zoomResetPending, const ZoomPlan& plan) {
    if (zoomResetPending || plan.scalePercent == 100)
        return zoomResetPending ? state_text::SearchingZoomPending : state_text::Searching;
    if (!plan.readable()) return "Display scale " + std::to_string(plan.scalePercent) + " % not supported";
    return std::string(state_text::Searching) + " at " + std::to_string(plan.scalePercent) + " %";
}

std::string ElapsedText(int64_t milliseconds) {
    constexpr int64_t Day = 86400;
    // Rounds to the nearest second and wraps at one day: 90061400 ms (25 h 1 min 1.4 s) gives
    // 90061 s, then 3661 s, and shows 01:01:01; zero or negative shows 00:00:00.
    const int64_t seconds = milliseconds <= 0 ? 0 : ((milliseconds + 500) / 1000) % Day;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
    return text;
}

PlayCycle::PlayCycle(CycleGame& game, Settings& settings, CycleView& view)
    : game_(game), settings_(settings), view_(view) {}

// Every cycle timer is killed so that no pending tick reaches a destroyed sink.
PlayCycle::~PlayCycle() {
    for (TimerId id : {timer::Monitor, timer::AutoStep, timer::PlayLimit, timer::Elapsed, timer::ElapsedEnable,
                       timer::KeepFront, timer::HintWait, timer::StepWait})
        killTimer(id);
}

void PlayCycle::setTimer(TimerId id, uint32_t ms) { platform::CurrentTimerHost().setTimer(*this, id, ms); }
void PlayCycle::killTimer(TimerId id) { platform::CurrentTimerHost().killTimer(*this, id); }
uint32_t PlayCycle::now() const { return platform::CurrentClock().tickCount(); }

uint32_t PlayCycle::stepInterval() const {
    // PlaySpeed is 1 to 10 after every load; a value outside still gives a sane pause.
    const int64_t speed = settings_.PlaySpeed < 1 ? 1 : settings_.PlaySpeed;
    // Speed times SpeedUnitMs is computed in 64 bits and capped at UINT32_MAX, so a huge setting
    // cannot wrap around.
    return uint32_t(std::min<int64_t>(speed * SpeedUnitMs, UINT32_MAX));
}

void PlayCycle::initialise() {
    state_.elapsedShown = false;
    // stepReady starts true so that the first step or hint is not blocked.
    state_.stepReady = true;
    view_.setStatusText(GamesSlot, GamesText(0), true);
    view_.setStatusText(HiScoreSlot, HiScoreText(0), true);
    view_.setStatusText(TokensSlot, TokensText(0), true);
}

void PlayCycle::startTimers() {
    // Only the monitor and elapsed-enable timers run from the start; the others start with
    // automatic play or a busy planner.
    setTimer(timer::Monitor, MonitorMs);
    setTimer(timer::ElapsedEnable, ElapsedEnableMs);
}

void PlayCycle::onAutoPlay() {
    // Switching on needs the game located first; switching off always goes through.
    if (!state_.autoPlayOn && !game_.locate()) return;
    state_.autoPlayOn = !state_.autoPlayOn;
    const bool on = state_.autoPlayOn;

    // The pointer is lifted only when the AutoPlay button itself switched play on, not when Play
    // Hint did.
    if (on && !state_.playHintMode) liftPointer(PointerLift);
    if (!on) state_.playHintMode = false;

    if (on) {
        setTimer(timer::AutoStep, FirstStepMs);
        armPlayTimeLimit();
        state_.autoPlayStart = platform::CurrentClock().localTimeMilliseconds();
        setTimer(timer::Elapsed, ElapsedMs);
    } else {
        killTimer(timer::AutoStep);
        killTimer(timer::PlayLimit);
        killTimer(timer::Elapsed);
    }

    // Any finite play time forces AlwaysPlayAgain on in memory, so play goes on across games until
    // the PlayLimit timer clears it.
    if (settings_.PlayTime < PlayTimeNeverStop && !settings_.AlwaysPlayAgain) settings_.AlwaysPlayAgain = true;

    if (on) {
        // KeepFront keeps the game in front only while automatic play runs.
        if (!game_.isGameInFront()) game_.bringToFront();
        setTimer(timer::KeepFront, KeepFrontMs);
    } else {
        killTimer(timer::KeepFront);
    }
    view_.setAutoPlayLook(state_.autoPlayOn);
}

void PlayCycle::onPlayHint() {
    if (!game_.hasGameArea() || state_.autoPlayOn || !state_.stepReady) return;
    // The start tick lets autoPlayStep give up after PlayHintPatienceMs when there is nothing to
    // play.
    state_.playHintStartTick = now();
    state_.playHintMode = true;
    onAutoPlay();
    // Not switched on (the game was not found): no one-move mode stays behind.
    if (!state_.autoPlayOn) state_.playHintMode = false;
}

void PlayCycle::onShowHint() {
    if (!game_.hasGameArea() || state_.autoPlayOn || !state_.stepReady) return;
    // The hint is planned from a fresh reading; when the planner is still thinking, HintWait polls
    // it and shows the answer later.
    const Status status = game_.readRound();
    view_.setStatus(status);
    updateStatistics(status);
    const ActionList actions = game_.plan(status);
    if (game_.plannerBusy())
        setTimer(timer::HintWait, PlannerPollMs);
    else
        view_.showActions(actions);
}

void PlayCycle::updateStatistics(const Status& status) {
    if (GameOverShowing(status)) {
        // gameInProgress makes each game-over screen count once, however many ticks it stays up;
        // the flag is set again only by a non-game-over reading while the game is in front.
        if (!state_.gameInProgress) return;
        state_.gameInProgress = false;
        // While resultsPanelLeft reports true, the game is not counted, though its tokens and
        // score are still read.
        if (!game_.resultsPanelLeft()) ++state_.gamesPlayed;
        // A failed read gives -1, clamped to 0 so it adds nothing.
        const int32_t tokens = std::max(0, game_.readResultTokens());
        const int32_t score = std::max(0, game_.readResultScore());
        if (score > state_.hiScore) state_.hiScore = score;
        // Totals beyond the 32-bit range stay at its top.
        state_.tokensTotal = int32_t(std::min<int64_t>(int64_t(state_.tokensTotal) + tokens, INT32_MAX));
        view_.setStatusText(GamesSlot, GamesText(state_.gamesPlayed), true);
        view_.setStatusText(HiScoreSlot, HiScoreText(state_.hiScore), true);
        view_.setStatusText(TokensSlot, TokensText(state_.tokensTotal), true);
    } else if (game_.isGameInFront()) {
        state_.gameInProgress = true;
    }
}

void PlayCycle::watchGame() {
    if (!state_.autoPlayOn) {
        const Status status = game_.readRound();
        updateStatistics(status);
        view_.setStatus(status);
        // With AlwaysHint the planned actions are shown on every monitor tick.
        if (settings_.AlwaysHint) {
            view_.showActions(game_.plan(status));
        } else if (state_.autoPlayOn) {
            // Switched on while the reading pumped messages: the planner sees the screen.
            game_.plan(status);
        }
    }
    // The status text goes by priority: a lasting cover, then a busy planner, then playing, else
    // monitoring.
    const char* text = coverStays()          ? state_text::GameCovered
                       : game_.plannerBusy() ? state_text::Thinking
                       : state_.autoPlayOn   ? state_text::Playing
                                             : state_text::Monitoring;
    view_.setStatusText(StatusTextSlot, text, true);
}

void PlayCycle::recordCover(Point windowPoint) {
    state_.gameCovered = true;
    state_.coverPoint = windowPoint;
    view_.setStatusText(StatusTextSlot, state_text::GameCovered, true);
}

// The cover is cleared when the game window is gone or a click at the recorded point reaches the
// game again; otherwise it stays.
bool PlayCycle::coverStays() {
    if (!state_.gameCovered) return false;
    const platform::WindowHandle window = game_.gameWindow();
    const platform::Desktop& desktop = platform::CurrentDesktop();
    if (window == 0 || !desktop.isWindow(window) || ClickReachesWindowPoint(desktop, window, state_.coverPoint))
        state_.gameCovered = false;
    return state_.gameCovered;
}

void PlayCycle::onMonitorTick() {
    killTimer(timer::Monitor);
    platform::Desktop& desktop = platform::CurrentDesktop();
    // While the bug-report form is open nothing is read, but the monitor timer is still set again
    // below.
    const bool formOpen =
        platform::FindTopLevelWindow(desktop, platform::BugReportFormClass, platform::BugReportFormTitle) != 0;
    if (!formOpen) {
        // A known game area is read directly; otherwise a locate attempt decides whether there is
        // anything to read.
        if (game_.hasGameArea() || game_.locate()) {
            watchGame();
        } else if (!game_.hasWindow()) {
            view_.setStatusText(StatusTextSlot,
                                desktop.seesOnlyX11Windows() ? state_text::NoX11Browser : state_text::GameNotFound, true);
        } else if (coverStays()) {
            // The cover hides the game from the reading too.
            view_.setStatusText(StatusTextSlot, state_text::GameCovered, true);
        } else if (!game_.hasGameArea()) {
            view_.setStatusText(StatusTextSlot, SearchingText(game_.zoomResetPending(), game_.zoomPlan()), true);
        }
    }
    setTimer(timer::Monitor, MonitorMs);
}

void PlayCycle::autoPlayStep() {
    // Asked before the reading, so that the first plan after a cover comes from a
    // reading taken with the game uncovered.
    const bool covered = coverStays();
    const Status status = game_.readRound();
    updateStatistics(status);
    view_.setStatus(status);
    // Without AlwaysPlayAgain a game-over screen ends automatic play.
    if (!settings_.AlwaysPlayAgain && GameOverShowing(status)) {
        onAutoPlay();
        return;
    }
    if (covered) {
        // In one-move mode a cover that outlasts the patience window ends the attempt.
        if (state_.playHintMode && uint32_t(now() - state_.playHintStartTick) >= PlayHintPatienceMs) onAutoPlay();
        return;
    }
    // stepReady stays false while the planner works, so no auto-step tick starts a second plan;
    // onStepWaitTick sets it back.
    state_.stepReady = false;
    const ActionList actions = game_.plan(status);
    if (game_.plannerBusy()) {
        setTimer(timer::StepWait, PlannerPollMs);
        return;
    }
    // The next step waits on what performActions returns.
    state_.stepReady = game_.performActions(actions, *this);
    if (state_.playHintMode) {
        // One-move mode ends after the first non-empty action list, or once nothing has been found
        // to play within the patience window.
        if (!actions.empty() || uint32_t(now() - state_.playHintStartTick) >= PlayHintPatienceMs) onAutoPlay();
    }
}

void PlayCycle::onAutoStepTick() {
    killTimer(timer::AutoStep);
    // A step still waiting on the planner is skipped, yet the tick still re-arms itself below.
    if (state_.stepReady) autoPlayStep();
    // Only a running automatic play is switched off here: the toggle would otherwise
    // try to switch it on again.
    if (!game_.hasWindow() && state_.autoPlayOn) onAutoPlay();
    applyHoldToStop();
    if (state_.autoPlayOn) setTimer(timer::AutoStep, stepInterval());
}

void PlayCycle::applyHoldToStop() {
    // The hold clock starts on the first call.
    if (!state_.holdClockStarted) {
        state_.holdClockStarted = true;
        state_.holdSinceTick = now();
    }
    // A tick without the button held, or with play off, restarts the hold clock.
    if (!isPrimaryButtonDown() || !state_.autoPlayOn) {
        state_.holdSinceTick = now();
        return;
    }
    const Point p = platform::CurrentInput().cursorPosition();
    const double dx = double(p.x) - state_.holdAnchor.x, dy = double(p.y) - state_.holdAnchor.y;
    // A move beyond HoldRadius makes the current point the new anchor and restarts the clock; a
    // move of (12, 9) is exactly 15 pixels and keeps both.
    if (std::sqrt(dx * dx + dy * dy) > HoldRadius) {
        state_.holdAnchor = p;
        state_.holdSinceTick = now();
    }
    // A hold over the AutoPlay button itself does not stop play here, leaving that button's own
    // click to toggle it.
    if (uint32_t(now() - state_.holdSinceTick) >= HoldToStopMs &&
        platform::CurrentDesktop().windowFromPoint(p) != view_.autoPlayButton())
        onAutoPlay();
}

void PlayCycle::onStepWaitTick() {
    if (game_.plannerBusy()) return;
    killTimer(timer::StepWait);
    // Once the planner has finished, only the answer click is performed, after a fresh reading.
    const ActionList actions{Action::ClickAnswer()};
    const bool covered = coverStays();
    game_.readRound();  // a fresh reading before the clicks
    if (game_.solutionValid()) {
        // The click is skipped while covered or once play is off, but one-move mode still ends.
        if (state_.autoPlayOn && !covered) game_.performActions(actions, *this);
        if (state_.playHintMode) onAutoPlay();
    }
    // Whatever the outcome, steps may run again.
    state_.stepReady = true;
    if (state_.autoPlayOn) setTimer(timer::AutoStep, stepInterval());
}

void PlayCycle::onHintWaitTick() {
    if (game_.plannerBusy()) return;
    killTimer(timer::HintWait);
    const ActionList actions{Action::ClickAnswer()};
    const Status status = game_.readRound();
    if (game_.solutionValid()) {
        view_.setStatus(status);
        view_.showActions(actions);
    }
}

// PlayTime indexes PlayTimeLimitMs below PlayTimeNeverStop, and PlayTimeNeverStop kills the limit;
// any other value leaves the timer as it was.
void PlayCycle::armPlayTimeLimit() {
    const int32_t t = settings_.PlayTime;
    if (t >= 0 && t < PlayTimeNeverStop)
        setTimer(timer::PlayLimit, PlayTimeLimitMs[t]);
    else if (t == PlayTimeNeverStop)
        killTimer(timer::PlayLimit);
}

void PlayCycle::onElapsedTick() {
    // Elapsed time stays hidden until the ElapsedEnable timer has fired once.
    if (!state_.elapsedShown) return;
    const int64_t span = platform::CurrentClock().localTimeMilliseconds() - state_.autoPlayStart;
    view_.setStatusText(ElapsedSlot, ElapsedText(span), true);
}

void PlayCycle::onKeepFrontTick() {
    killTimer(timer::KeepFront);
    // The game is pulled forward only after two checks in a row find it behind, with a grace wait
    // between them, and never while the primary button is held.
    if (game_.isGameInFront() || isPrimaryButtonDown()) {
        setTimer(timer::KeepFront, KeepFrontMs);
    } else if (!state_.frontRetryPending) {
        state_.frontRetryPending = true;
        setTimer(timer::KeepFront, KeepFrontGraceMs);
    } else {
        game_.bringToFront();
        state_.frontRetryPending = false;
        setTimer(timer::KeepFront, KeepFrontMs);
    }
}

void PlayCycle::onTimer(TimerId id) {
    switch (id) {
        case timer::Monitor: onMonitorTick(); break;
        case timer::AutoStep: onAutoStepTick(); break;
        // Once the play limit runs out, the next game-over screen ends automatic play.
        case timer::PlayLimit:
            killTimer(timer::PlayLimit);
            settings_.AlwaysPlayAgain = false;  // in memory only
            break;
        case timer::Elapsed: onElapsedTick(); break;
        case timer::ElapsedEnable:
            killTimer(timer::ElapsedEnable);
            state_.elapsedShown = true;
            break;
        case timer::KeepFront: onKeepFrontTick(); break;
        case timer::HintWait: onHintWaitTick(); break;
        case timer::StepWait: onStepWaitTick(); break;
        default: break;
    }
}

}  // namespace zandrel
