// Paints the hint display every 500 ms, as the dialog repaints it, and writes each
// picture as a PNG file, so that a person can look at what the player would have seen.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Timers.h"
#include "platform/sim/SimDesktop.h"
#include "ui/HintDisplay.h"
#include "ui/SimTextPainter.h"

namespace zandrel::sim {

class FrameRecorder final : public platform::TimerSink {
public:
    // Files "<folder>/frame-<n>-<tick>.png", at most `maxFrames` of them.
    FrameRecorder(platform::SimDesktop& desktop, HintDisplay& display, std::string folder, int maxFrames);
    ~FrameRecorder() override;
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;

    void onTimer(platform::TimerId id) override;
    int written() const { return written_; }
    // The first failure to write; empty while all went well.
    const std::string& error() const { return error_; }

private:
    platform::SimDesktop& desktop_;
    HintDisplay& display_;
    std::string folder_;
    int maxFrames_;
    int written_ = 0;
    std::string error_;
    SimTextPainter text_;
    Picture frame_;
};

}  // namespace zandrel::sim
