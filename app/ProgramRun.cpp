/*
 * A timer sink that the front end's timer host calls every IntervalMs after start(). Each tick
 * adds the clock's advance to a 64-bit count. Once the game area is found and --autoplay was
 * given, it switches automatic play on, a single time. It ends the run when the time or the count
 * of games is reached. end() stops the timer, saves the window's picture when one was asked for,
 * and closes the dialog.
 */
#include "app/ProgramRun.h"

#include <cstdio>

#include "app/ProgramServices.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"

namespace zandrel {

ProgramRun::ProgramRun(const ProgramOptions& options, MainDialog& dialog, const CycleGame& game,
                       const DialogWindow& window, PictureWriter writePicture, std::string programName)
    : options_(options),
      dialog_(dialog),
      game_(game),
      window_(window),
      writePicture_(std::move(writePicture)),
      programName_(std::move(programName)) {}

ProgramRun::~ProgramRun() { platform::CurrentTimerHost().killTimer(*this, Timer); }

void ProgramRun::start() {
    lastTick_ = platform::CurrentClock().tickCount();
    elapsedMs_ = 0;
    platform::CurrentTimerHost().setTimer(*this, Timer, IntervalMs);
}

void ProgramRun::onTimer(platform::TimerId id) {
    if (id != Timer || ended_) return;
    // Summed tick by tick, so that a run longer than the clock's 49 days still counts.
    const uint32_t now = platform::CurrentClock().tickCount();
    // Unsigned subtraction gives the true advance across the clock's wrap: last 0xFFFFFFF0 and now
    // 0x10 give 32.
    elapsedMs_ += uint32_t(now - lastTick_);
    lastTick_ = now;

    PlayCycle& cycle = dialog_.cycle();
    if (options_.autoplay && !switchedOn_ && game_.hasGameArea()) {
        cycle.onAutoPlay();
        // Read back from the cycle, so if the command left automatic play off, the next tick tries
        // again.
        switchedOn_ = cycle.state().autoPlayOn;
    }
    const bool timeUp = options_.quitAfterMs > 0 && elapsedMs_ >= options_.quitAfterMs;
    const bool gamesDone = options_.games > 0 && cycle.state().gamesPlayed >= options_.games;
    if (timeUp || gamesDone) end();
}

void ProgramRun::end() {
    // Set first, so any later tick returns at once and end runs only once.
    ended_ = true;
    platform::CurrentTimerHost().killTimer(*this, Timer);
    if (!options_.screenshot.empty()) {
        const Picture shown = CaptureWindowAsShown(platform::CurrentDesktop(), window_.handle());
        if (!shown || !writePicture_ || !writePicture_(shown, options_.screenshot))
            std::fprintf(stderr, "%s: cannot write %s\n", programName_.c_str(), options_.screenshot.c_str());
    }
    dialog_.close();
}

std::string StatisticsLine(const CycleState& state) {
    char line[96];
    std::snprintf(line, sizeof line, "games %d, high score %d, tokens %d", int(state.gamesPlayed), int(state.hiScore),
                  int(state.tokensTotal));
    return line;
}

}  // namespace zandrel
