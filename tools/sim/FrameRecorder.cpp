/*
 * Paints the hint display on each 500 ms tick of the simulated desktop's timers and writes it as a
 * numbered PNG into a folder. The constructor makes the folder and starts the timer and the
 * destructor kills it. Recording stops after maxFrames frames or the first failed save.
 */
#include "tools/sim/FrameRecorder.h"

#include <cstdio>
#include <filesystem>

#include "tools/common/PictureFile.h"

namespace zandrel::sim {

namespace {

constexpr platform::TimerId PaintTimer = 1;
constexpr uint32_t PaintMs = 500;

}  // namespace

FrameRecorder::FrameRecorder(platform::SimDesktop& desktop, HintDisplay& display, std::string folder, int maxFrames)
    : desktop_(desktop), display_(display), folder_(std::move(folder)), maxFrames_(maxFrames) {
    std::error_code ec;
    // Errors are ignored here; a missing folder shows up as a failed save.
    std::filesystem::create_directories(folder_, ec);
    desktop_.timers().setTimer(*this, PaintTimer, PaintMs);
}

FrameRecorder::~FrameRecorder() { desktop_.timers().killTimer(*this, PaintTimer); }

void FrameRecorder::onTimer(platform::TimerId) {
    // The timer is killed one tick after the limit is reached or a save fails.
    if (written_ >= maxFrames_ || !error_.empty()) {
        desktop_.timers().killTimer(*this, PaintTimer);
        return;
    }
    display_.paint(frame_, text_);
    char name[64];
    // The frame index with 5 digits and the desktop's tick count with 10 digits.
    std::snprintf(name, sizeof name, "frame-%05d-%010u.png", written_, unsigned(desktop_.tickCount()));
    std::string error;
    if (!tools::SavePng(frame_, (std::filesystem::path(folder_) / name).string(), &error)) {
        // written_ is not advanced, and the next tick stops the timer.
        error_ = error;
        return;
    }
    ++written_;
}

}  // namespace zandrel::sim
