// The newest frame of a PipeWire video stream, for captures of areas of it. The stream
// runs on a thread of its own, which copies each frame as it comes and gives the
// buffer straight back (the sender has only a few); a capture copies its area out of
// that frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace zandrel::platform {

class StreamFrames {
public:
    // Connects through the descriptor (taken over; a portal's remote) to the node's
    // stream. Check problem(): empty while all is well.
    StreamFrames(int pipeWireFd, uint32_t node);
    ~StreamFrames();
    StreamFrames(const StreamFrames&) = delete;
    StreamFrames& operator=(const StreamFrames&) = delete;

    const std::string& problem() const;

    // Waits up to the time for a first frame; false when none came.
    bool waitForFrame(uint32_t timeoutMs);
    // The frame's pixels from (0, 0); empty before the first frame.
    Rect frameRect() const;
    // Frames received so far.
    uint64_t frameCount() const;

    // The pixels of an inclusive rectangle of the newest frame as a 32-bit picture of
    // the rectangle's size, black outside the frame. No picture for an empty rectangle.
    //
    // Compositors send a frame only when the screen changed, at a limited rate: a
    // capture soon after the previous one would often see the same frame again while
    // the screen is still moving, and the screen would seem to have settled. So when
    // no frame came since the previous capture but one came within the last
    // freshWaitMs (the screen is moving), this one waits up to freshWaitMs for the
    // next. A still screen sends no frames and costs no wait. Likewise, within
    // freshWaitMs of input sent (inputSent), a capture waits for a frame that came
    // after it: the screen's answer to a click is drawn only then.
    Picture capture(const Rect& area, uint32_t freshWaitMs = 0);
    // Input has just gone to the screen.
    void inputSent();

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace zandrel::platform
