// Frames of shared memory that the X server copies screen pixels into, and that
// captures lend to their pictures instead of copying them once more: reading the
// screen then costs the server's one copy. A lent frame is not used again until its
// picture lets it go, whichever thread that happens on, and even after the display was
// closed.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Picture.h"

namespace zandrel::platform {

class ShmFrames : public std::enable_shared_from_this<ShmFrames> {
public:
    // Frames beyond this many (all lent at once) are not made: the capture copies.
    static constexpr size_t MaxFrames = 4;
    // Smaller areas are read by a plain request: making a frame for each size of the
    // many small areas a reading captures would cost more than it saves.
    static constexpr uint64_t MinFramePixels = 256 * 256;

    struct Frame;

    // Null when the server cannot share memory with this client.
    static std::shared_ptr<ShmFrames> open(Display* dpy, int screen);
    ~ShmFrames();
    ShmFrames(const ShmFrames&) = delete;
    ShmFrames& operator=(const ShmFrames&) = delete;

    // A frame not lent, filled with the w x h pixels of the root window at (x, y);
    // null for an area under MinFramePixels, or when none could be had or the server
    // refused. The frame is the caller's
    // until it calls lend() or the next grab().
    Frame* grab(Window root, int x, int y, unsigned w, unsigned h);
    // The frame's image, to read or copy from.
    static const XImage& image(const Frame& frame);
    // A picture over the frame's pixels (a 32-bit frame); the frame is out of use until
    // the picture goes.
    Picture lend(Frame& frame);

    // The display is about to close: frames not lent are detached and freed now, lent
    // ones when their pictures let them go.
    void close();

private:
    ShmFrames(Display* dpy, int screen);
    Frame* make(unsigned w, unsigned h);
    void release(Frame& frame);  // with the lock held and the display open
    void giveBack(Frame* frame);

    std::mutex mutex_;
    Display* dpy_;
    int screen_;
    std::vector<std::unique_ptr<Frame>> frames_;
};

}  // namespace zandrel::platform
