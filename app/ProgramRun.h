// What the command line asks of a run beyond the dialog, the same for every front-end:
// automatic play switched on once the game is found, and the end after a time or a
// number of games, with a picture of the window saved as it ends. A timer of its own
// looks every IntervalMs; the front-end's timer host calls it like every other.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/CycleGame.h"
#include "app/DialogWindow.h"
#include "app/MainDialog.h"
#include "app/ProgramOptions.h"
#include "platform/Picture.h"
#include "platform/Timers.h"

namespace zandrel {

// Writes a picture to a file in the front-end's format; false when it could not.
using PictureWriter = std::function<bool(const Picture& picture, const std::string& file)>;

class ProgramRun final : public platform::TimerSink {
public:
    static constexpr platform::TimerId Timer = 1;
    static constexpr uint32_t IntervalMs = 50;

    // Keeps references to everything; they must outlive it. `programName` prefixes the
    // message when the picture cannot be written.
    ProgramRun(const ProgramOptions& options, MainDialog& dialog, const CycleGame& game, const DialogWindow& window,
               PictureWriter writePicture, std::string programName);
    ~ProgramRun() override;
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The run's time starts now.
    void start();
    void onTimer(platform::TimerId id) override;

    // The end was reached and the dialog told to close.
    bool ended() const { return ended_; }
    // The milliseconds the run has measured so far, beyond the 32-bit clock's wrap.
    uint64_t elapsedMs() const { return elapsedMs_; }

private:
    void end();

    const ProgramOptions& options_;
    MainDialog& dialog_;
    const CycleGame& game_;
    const DialogWindow& window_;
    PictureWriter writePicture_;
    std::string programName_;
    uint32_t lastTick_ = 0;
    uint64_t elapsedMs_ = 0;
    bool switchedOn_ = false;
    bool ended_ = false;
};

// The line both programs print as they end: "games %d, high score %d, tokens %d".
std::string StatisticsLine(const CycleState& state);

}  // namespace zandrel
