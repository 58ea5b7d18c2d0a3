// Bitmaps of the program's own memory (32-bit top-down DIB sections) that the screen
// is copied into, and that captures lend to their pictures instead of copying them once
// more. A capture then writes into memory already in use: a fresh picture the size of a
// browser window cost more to fault in than the screen copy itself (4 MB took 12 to
// 15 ms under Wine). A lent frame is not used again until its picture lets it go,
// whichever thread that happens on, and frames outlive the desktop that made them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Picture.h"
#include "platform/win32/ScreenCopy.h"

namespace zandrel::platform {

class DibFrames : public std::enable_shared_from_this<DibFrames> {
public:
    // Frames beyond this many (all lent at once) are not made: the capture copies.
    static constexpr size_t MaxFrames = 4;
    // Smaller areas are captured into a picture of their own: a frame for each size of
    // the small areas would cost more than it saves.
    static constexpr uint64_t MinFramePixels = 256 * 256;

    struct Frame;

    static std::shared_ptr<DibFrames> open();
    ~DibFrames();
    DibFrames(const DibFrames&) = delete;
    DibFrames& operator=(const DibFrames&) = delete;

    // A frame not lent, filled with the w x h pixels of the screen at (x, y); null for
    // an area under MinFramePixels, or when none could be had or the copy failed. The
    // frame is the caller's until it calls lend() or the next grab().
    Frame* grab(HDC screen, int32_t x, int32_t y, int32_t w, int32_t h);
    // A picture over the frame's pixels; the frame is out of use until the picture goes.
    Picture lend(Frame& frame);

private:
    DibFrames() = default;
    Frame* make(HDC screen, int32_t w, int32_t h);
    void giveBack(Frame* frame);

    std::mutex mutex_;
    std::vector<std::unique_ptr<Frame>> frames_;
};

}  // namespace zandrel::platform
