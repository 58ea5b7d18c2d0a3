#include "app/PlayCycle.h"

#include <cmath>
#include <cstdio>

#include "app/CycleTimers.h"
#include "game/Pace.h"
#include "desktop/InputDriver.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Input.h"
#include "platform/SupportLibrary.h"

namespace zandrel {

namespace {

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

bool GameOverShowing(const Status& status) { return status.shows(Control::PlayAgain); }

std::string Counter(const char* format, int32_t value) {
    char text[32];
    std::snprintf(text, sizeof text, format, int(value));
    return text;
}

}  // namespace

std::string GamesText(int32_t games) { return Counter("Games: %d", games); }
std::string HiScoreText(int32_t score) { return Counter("HiScore: %d", score); }
std::string TokensText(int32_t tokens) { return Counter("Tokens: %d", tokens); }

std::string SearchingText(bool zoomResetPending, const ZoomPlan& plan) {
    if (zoomResetPending || plan.scalePercent == 100)
        return zoomResetPending ? state_text::SearchingZoomPending : state_text::Searching;
    if (!plan.readable()) return "Display scale " + std::to_string(plan.scalePercent) + " % not supported";
    return std::string(state_text::Searching) + " at " + std::to_string(plan.scalePercent) + " %";
}

std::string ElapsedText(int64_t milliseconds) {
    constexpr int64_t Day = 86400;
    const int64_t seconds = milliseconds <= 0 ? 0 : ((milliseconds + 500) / 1000) % Day;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
    return text;
}

PlayCycle::PlayCycle(CycleGame& game, Settings& settings, CycleView& view)
    : game_(game), settings_(settings), view_(view) {}

PlayCycle::~PlayCycle() {
    for (TimerId id : {TIMER_MONITOR, TIMER_AUTO_STEP, TIMER_PLAY_LIMIT, TIMER_ELAPSED, TIMER_ELAPSED_ENABLE,
                       TIMER_KEEP_FRONT, TIMER_HINT_WAIT, TIMER_STEP_WAIT})
        killTimer(id);
}

void PlayCycle::setTimer(TimerId id, uint32_t ms) { platform::CurrentTimerHost().setTimer(*this, id, ms); }
void PlayCycle::killTimer(TimerId id) { platform::CurrentTimerHost().killTimer(*this, id); }
uint32_t PlayCycle::now() const { return platform::CurrentClock().tickCount(); }

uint32_t PlayCycle::stepInterval() const {
    // PlaySpeed is 1 to 10 after every load; a value outside still gives a sane pause.
    const int64_t speed = settings_.PlaySpeed < 1 ? 1 : settings_.PlaySpeed;
    return uint32_t(std::min<int64_t>(speed * SpeedUnitMs, UINT32_MAX));
}

void PlayCycle::initialise() {
    state_.elapsedShown = false;
    state_.stepReady = true;
    view_.SetStatusText(GamesSlot, GamesText(0), true);
    view_.SetStatusText(HiScoreSlot, HiScoreText(0), true);
    view_.SetStatusText(TokensSlot, TokensText(0), true);
}

void PlayCycle::startTimers() {
    setTimer(TIMER_MONITOR, MonitorMs);
    setTimer(TIMER_ELAPSED_ENABLE, ElapsedEnableMs);
}

void PlayCycle::OnAutoPlay() {
    if (!state_.autoPlayOn && !game_.locate()) return;
    state_.autoPlayOn = !state_.autoPlayOn;
    const bool on = state_.autoPlayOn;

    if (on && !state_.playHintMode) {
        const Point p = platform::CurrentInput().cursorPosition();
        moveMouseTo(p.x, p.y - PointerLift);
    }
    if (!on) state_.playHintMode = false;

    if (on) {
        setTimer(TIMER_AUTO_STEP, FirstStepMs);
        ArmPlayTimeLimit();
        state_.autoPlayStart = platform::CurrentClock().localTimeMilliseconds();
        setTimer(TIMER_ELAPSED, ElapsedMs);
    } else {
        killTimer(TIMER_AUTO_STEP);
        killTimer(TIMER_PLAY_LIMIT);
        killTimer(TIMER_ELAPSED);
    }

    if (settings_.PlayTime < PlayTimeNeverStop && !settings_.AlwaysPlayAgain) settings_.AlwaysPlayAgain = true;

    if (on) {
        if (!game_.isGameInFront()) game_.bringToFront();
        setTimer(TIMER_KEEP_FRONT, KeepFrontMs);
    } else {
        killTimer(TIMER_KEEP_FRONT);
    }
    view_.SetAutoPlayLook(state_.autoPlayOn);
}

void PlayCycle::OnPlayHint() {
    if (!game_.hasGameArea() || state_.autoPlayOn || !state_.stepReady) return;
    state_.playHintStartTick = now();
    state_.playHintMode = true;
    OnAutoPlay();
    // Not switched on (the game was not found): no one-move mode stays behind.
    if (!state_.autoPlayOn) state_.playHintMode = false;
}

void PlayCycle::OnShowHint() {
    if (!game_.hasGameArea() || state_.autoPlayOn || !state_.stepReady) return;
    const Status status = game_.readRound();
    view_.SetStatus(status);
    UpdateStatistics(status);
    const ActionList actions = game_.plan(status);
    if (game_.plannerBusy())
        setTimer(TIMER_HINT_WAIT, PlannerPollMs);
    else
        view_.ShowActions(actions);
}

void PlayCycle::UpdateStatistics(const Status& status) {
    if (GameOverShowing(status)) {
        if (!state_.gameInProgress) return;
        state_.gameInProgress = false;
        if (!game_.resultsPanelLeft()) ++state_.gamesPlayed;
        const int32_t tokens = std::max(0, game_.readResultTokens());
        const int32_t score = std::max(0, game_.readResultScore());
        if (score > state_.hiScore) state_.hiScore = score;
        // Totals beyond the 32-bit range stay at its top.
        state_.tokensTotal = int32_t(std::min<int64_t>(int64_t(state_.tokensTotal) + tokens, INT32_MAX));
        view_.SetStatusText(GamesSlot, GamesText(state_.gamesPlayed), true);
        view_.SetStatusText(HiScoreSlot, HiScoreText(state_.hiScore), true);
        view_.SetStatusText(TokensSlot, TokensText(state_.tokensTotal), true);
    } else if (game_.isGameInFront()) {
        state_.gameInProgress = true;
    }
}

void PlayCycle::WatchGame() {
    if (!state_.autoPlayOn) {
        const Status status = game_.readRound();
        UpdateStatistics(status);
        view_.SetStatus(status);
        if (settings_.AlwaysHint) {
            view_.ShowActions(game_.plan(status));
        } else if (state_.autoPlayOn) {
            // Switched on while the reading pumped messages: the planner sees the screen.
            game_.plan(status);
        }
    }
    const char* text = game_.plannerBusy()  ? state_text::Thinking
                       : state_.autoPlayOn ? state_text::Playing
                                           : state_text::Monitoring;
    view_.SetStatusText(StatusTextSlot, text, true);
}

void PlayCycle::onMonitorTick() {
    killTimer(TIMER_MONITOR);
    platform::Desktop& desktop = platform::CurrentDesktop();
    const bool formOpen =
        platform::FindTopLevelWindow(desktop, platform::BugReportFormClass, platform::BugReportFormTitle) != 0;
    if (!formOpen) {
        if (game_.hasGameArea() || game_.locate()) {
            WatchGame();
        } else if (!game_.hasWindow()) {
            view_.SetStatusText(StatusTextSlot,
                                desktop.seesOnlyX11Windows() ? state_text::NoX11Browser : state_text::GameNotFound, true);
        } else if (!game_.hasGameArea()) {
            view_.SetStatusText(StatusTextSlot, SearchingText(game_.zoomResetPending(), game_.zoomPlan()), true);
        }
    }
    setTimer(TIMER_MONITOR, MonitorMs);
}

void PlayCycle::AutoPlayStep() {
    const Status status = game_.readRound();
    UpdateStatistics(status);
    view_.SetStatus(status);
    if (!settings_.AlwaysPlayAgain && GameOverShowing(status)) {
        OnAutoPlay();
        return;
    }
    state_.stepReady = false;
    const ActionList actions = game_.plan(status);
    if (game_.plannerBusy()) {
        setTimer(TIMER_STEP_WAIT, PlannerPollMs);
        return;
    }
    state_.stepReady = game_.performActions(actions, *this);
    if (state_.playHintMode) {
        if (!actions.empty() || uint32_t(now() - state_.playHintStartTick) >= PlayHintPatienceMs) OnAutoPlay();
    }
}

void PlayCycle::onAutoStepTick() {
    killTimer(TIMER_AUTO_STEP);
    if (state_.stepReady) AutoPlayStep();
    // Only a running automatic play is switched off here: the toggle would otherwise
    // try to switch it on again.
    if (!game_.hasWindow() && state_.autoPlayOn) OnAutoPlay();
    applyHoldToStop();
    if (state_.autoPlayOn) setTimer(TIMER_AUTO_STEP, stepInterval());
}

void PlayCycle::applyHoldToStop() {
    if (!state_.holdClockStarted) {
        state_.holdClockStarted = true;
        state_.holdSinceTick = now();
    }
    if (!isPrimaryButtonDown() || !state_.autoPlayOn) {
        state_.holdSinceTick = now();
        return;
    }
    const Point p = platform::CurrentInput().cursorPosition();
    const double dx = double(p.x) - state_.holdAnchor.x, dy = double(p.y) - state_.holdAnchor.y;
    if (std::sqrt(dx * dx + dy * dy) > HoldRadius) {
        state_.holdAnchor = p;
        state_.holdSinceTick = now();
    }
    if (uint32_t(now() - state_.holdSinceTick) >= HoldToStopMs &&
        platform::CurrentDesktop().windowFromPoint(p) != view_.autoPlayButton())
        OnAutoPlay();
}

void PlayCycle::onStepWaitTick() {
    if (game_.plannerBusy()) return;
    killTimer(TIMER_STEP_WAIT);
    const ActionList actions{Action::ClickAnswer()};
    game_.readRound();  // a fresh reading before the clicks
    if (game_.solutionValid()) {
        if (state_.autoPlayOn) game_.performActions(actions, *this);
        if (state_.playHintMode) OnAutoPlay();
    }
    state_.stepReady = true;
    if (state_.autoPlayOn) setTimer(TIMER_AUTO_STEP, stepInterval());
}

void PlayCycle::onHintWaitTick() {
    if (game_.plannerBusy()) return;
    killTimer(TIMER_HINT_WAIT);
    const ActionList actions{Action::ClickAnswer()};
    const Status status = game_.readRound();
    if (game_.solutionValid()) {
        view_.SetStatus(status);
        view_.ShowActions(actions);
    }
}

void PlayCycle::ArmPlayTimeLimit() {
    const int32_t t = settings_.PlayTime;
    if (t >= 0 && t < PlayTimeNeverStop)
        setTimer(TIMER_PLAY_LIMIT, PlayTimeLimitMs[t]);
    else if (t == PlayTimeNeverStop)
        killTimer(TIMER_PLAY_LIMIT);
}

void PlayCycle::onElapsedTick() {
    if (!state_.elapsedShown) return;
    const int64_t span = platform::CurrentClock().localTimeMilliseconds() - state_.autoPlayStart;
    view_.SetStatusText(ElapsedSlot, ElapsedText(span), true);
}

void PlayCycle::onKeepFrontTick() {
    killTimer(TIMER_KEEP_FRONT);
    if (game_.isGameInFront() || isPrimaryButtonDown()) {
        setTimer(TIMER_KEEP_FRONT, KeepFrontMs);
    } else if (!state_.frontRetryPending) {
        state_.frontRetryPending = true;
        setTimer(TIMER_KEEP_FRONT, KeepFrontGraceMs);
    } else {
        game_.bringToFront();
        state_.frontRetryPending = false;
        setTimer(TIMER_KEEP_FRONT, KeepFrontMs);
    }
}

void PlayCycle::OnTimer(TimerId id) {
    switch (id) {
        case TIMER_MONITOR: onMonitorTick(); break;
        case TIMER_AUTO_STEP: onAutoStepTick(); break;
        case TIMER_PLAY_LIMIT:
            killTimer(TIMER_PLAY_LIMIT);
            settings_.AlwaysPlayAgain = false;  // in memory only
            break;
        case TIMER_ELAPSED: onElapsedTick(); break;
        case TIMER_ELAPSED_ENABLE:
            killTimer(TIMER_ELAPSED_ENABLE);
            state_.elapsedShown = true;
            break;
        case TIMER_KEEP_FRONT: onKeepFrontTick(); break;
        case TIMER_HINT_WAIT: onHintWaitTick(); break;
        case TIMER_STEP_WAIT: onStepWaitTick(); break;
        default: break;
    }
}

}  // namespace zandrel
