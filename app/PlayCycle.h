// The play cycle: the main dialog's timers and the three play buttons. Every 500 ms
// it looks for the game and, once the game area is located, reads the screen, keeps
// the statistics, plans and shows the planned move; in automatic play it performs the
// moves at the pace of PlaySpeed, enforces the play-time limit, the always-play-again
// rule and the hold-to-stop rule, and keeps the game in front.
//
// Everything runs on the user-interface thread from timer ticks and commands. Playing
// actions pumps messages, so a command or another tick may run in the middle of a
// step: every step reads autoPlayOn and playHintMode afresh after such calls.
#pragma once

#include <cstdint>
#include <string>

#include "app/CycleGame.h"
#include "app/CycleView.h"
#include "desktop/PlayState.h"
#include "platform/Timers.h"
#include "settings/Settings.h"

namespace zandrel {

using platform::TimerId;

// The state the cycle keeps, with its initial values.
struct CycleState {
    bool autoPlayOn = false;
    bool playHintMode = false;        // the run was started by "Play Hint" and ends after one move
    uint32_t playHintStartTick = 0;
    bool stepReady = true;            // no automatic step waits for the planner
    bool elapsedShown = false;        // the elapsed-time text may show (60 s after start-up)
    int64_t autoPlayStart = 0;        // local time in ms when automatic play was last switched on
    int32_t gamesPlayed = 0;
    int32_t hiScore = 0;
    int32_t tokensTotal = 0;
    bool gameInProgress = true;       // a game was seen in play since the last counted game over
    Point holdAnchor;                 // where the current hold of the mouse button is measured
    uint32_t holdSinceTick = 0;
    bool holdClockStarted = false;    // holdSinceTick has been set once
    bool frontRetryPending = false;   // the game was found behind another window once
    // A click was refused because another window stood over the game at its point
    // (coverPoint, window coordinates); nothing is planned or played until it is gone.
    bool gameCovered = false;
    Point coverPoint;
};

class PlayCycle final : public platform::TimerSink, public PlayState {
public:
    // The settings are the program's record: the cycle reads it afresh each time and
    // switches AlwaysPlayAgain in memory only.
    PlayCycle(CycleGame& game, Settings& settings, CycleView& view);
    ~PlayCycle() override;
    PlayCycle(const PlayCycle&) = delete;
    PlayCycle& operator=(const PlayCycle&) = delete;

    // The dialog's initialisation: the cycle's flags and the statistics texts first,
    // the monitor and the enabling of the elapsed-time text at its end. start() does both.
    void initialise();
    void startTimers();
    void start() {
        initialise();
        startTimers();
    }

    // Commands of the buttons "AutoPlay", "Play Hint" and "Show Hint".
    void onAutoPlay();
    void onPlayHint();
    void onShowHint();
    // Timers 104 to 112 (app/CycleTimers.h).
    void onTimer(TimerId id) override;

    // One monitoring pass over the located game: a reading, the statistics, the hint
    // display (outside automatic play) and the state text.
    void watchGame();
    // A game over is counted once per game, with its score and tokens.
    void updateStatistics(const Status& status);
    // One step of automatic play: read, plan, and play what was planned.
    void autoPlayStep();
    // The play-time limit of the PlayTime setting; Never Stop takes it away.
    void armPlayTimeLimit();

    const CycleState& state() const { return state_; }

    // PlayState, read by the action executor before every action.
    bool autoPlayOn() const override { return state_.autoPlayOn; }
    bool alwaysPlayAgain() const override { return settings_.AlwaysPlayAgain; }
    bool playHintMode() const override { return state_.playHintMode; }
    int32_t playSpeed() const override { return settings_.PlaySpeed; }
    std::array<Point, 3> solutionPoints() const override { return game_.solutionPoints(); }
    void clearSolution() override { game_.clearSolution(); }
    void recordCover(Point windowPoint) override;

private:
    void setTimer(TimerId id, uint32_t ms);
    void killTimer(TimerId id);
    uint32_t stepInterval() const;
    uint32_t now() const;

    void onMonitorTick();
    void onAutoStepTick();
    void applyHoldToStop();
    void onStepWaitTick();
    void onHintWaitTick();
    void onKeepFrontTick();
    void onElapsedTick();
    // Whether the recorded cover still stands over the game at its point; cleared (and
    // false) once the game shows there again or its window is gone.
    bool coverStays();

    CycleGame& game_;
    Settings& settings_;
    CycleView& view_;
    CycleState state_;
};

// The texts of slot 0.
namespace state_text {
constexpr const char* GameNotFound = "Game Not Found";
// No browser found where the program sees only X11 windows (a Wayland session): the
// player's browser may be there, unseen.
constexpr const char* NoX11Browser = "No X11 browser found";
constexpr const char* Searching = "Searching for game area";
constexpr const char* SearchingZoomPending = "searching for game area";
constexpr const char* Monitoring = "Monitoring game...";
constexpr const char* Thinking = "Thinking...";
constexpr const char* Playing = "Playing...";
// Another window stands over the game where the program was to click.
constexpr const char* GameCovered = "Game covered";
}  // namespace state_text

// Slot 0 while the game area is searched for: the texts above, with the display scale
// when it is not 100 %; a scale that no zoom level of the browser meets is named as
// the reason nothing is found.
std::string SearchingText(bool zoomResetPending, const ZoomPlan& plan);

// "Games: %d", "HiScore: %d", "Tokens: %d".
std::string GamesText(int32_t games);
std::string HiScoreText(int32_t score);
std::string TokensText(int32_t tokens);

// A span of milliseconds as a time of day, "%H:%M:%S", rounded to the second; the
// hours wrap after 24. A negative span (the clock was set back) shows 00:00:00.
std::string ElapsedText(int64_t milliseconds);

}  // namespace zandrel
