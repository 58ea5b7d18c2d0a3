/*
 * Copies the screen into a small pool of reusable 32-bit top-down DIB sections, guarded by one
 * mutex. The order of calls is grab() then lend(). grab() picks or makes a frame of the requested
 * size and copies the screen into it. lend() marks that frame as lent and wraps its bits in a
 * Picture. The picture's keeper holds the pool alive and calls giveBack() when released, which
 * clears the lent flag so a later grab() can reuse the frame.
 */
#include "platform/win32/DibFrames.h"

#include <algorithm>

namespace zandrel::platform {

struct DibFrames::Frame {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    uint8_t* bits = nullptr;
    int32_t width = 0, height = 0;
    bool lent = false;

    // The bitmap is selected out of its DC before it is deleted, and the DC goes last; each handle
    // is released only if it was made.
    ~Frame() {
        if (dc && previous) SelectObject(dc, previous);
        if (bitmap) DeleteObject(bitmap);
        if (dc) DeleteDC(dc);
    }
};

// The constructor is private so that every pool is owned by a shared_ptr, which shared_from_this()
// in lend() needs.
std::shared_ptr<DibFrames> DibFrames::open() { return std::shared_ptr<DibFrames>(new DibFrames()); }

DibFrames::~DibFrames() = default;  // every frame is back: lent ones keep the pool alive

DibFrames::Frame* DibFrames::make(HDC screen, int32_t w, int32_t h) {
    auto f = std::make_unique<Frame>();
    const BITMAPINFO info = TopDownInfo(w, h);
    void* bits = nullptr;
    f->bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    f->dc = f->bitmap ? CreateCompatibleDC(screen) : nullptr;
    // On failure f is dropped, and its destructor frees whatever was created.
    if (!f->bitmap || !f->dc || !bits) return nullptr;
    f->previous = SelectObject(f->dc, f->bitmap);
    f->bits = static_cast<uint8_t*>(bits);
    f->width = w;
    f->height = h;
    frames_.push_back(std::move(f));
    return frames_.back().get();
}

DibFrames::Frame* DibFrames::grab(HDC screen, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (w < 1 || h < 1 || uint64_t(w) * uint64_t(h) < MinFramePixels) return nullptr;
    const std::lock_guard<std::mutex> lock(mutex_);
    // Frames of another size are of no more use.
    std::erase_if(frames_, [&](const auto& f) { return !f->lent && (f->width != w || f->height != h); });
    Frame* frame = nullptr;
    for (auto& f : frames_)
        if (!f->lent) frame = f.get();
    // The count includes lent frames, so with four lent no new frame is made and null tells the
    // caller to copy.
    if (!frame && frames_.size() < MaxFrames) frame = make(screen, w, h);
    if (!frame) return nullptr;
    const bool copied = CopyScreen(frame->dc, screen, x, y, w, h);
    GdiFlush();  // the copy is in the bits before anyone reads them
    // A failed copy leaves the frame in the pool, not lent.
    return copied ? frame : nullptr;
}

Picture DibFrames::lend(Frame& frame) {
    // The deleter frees nothing; it hands the frame back and, by holding the pool, keeps the
    // frame's memory valid until the picture lets go.
    std::shared_ptr<void> keeper(static_cast<void*>(&frame),
                                 [self = shared_from_this()](void* f) { self->giveBack(static_cast<Frame*>(f)); });
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        frame.lent = true;
    }
    return Picture::lend(frame.width, frame.height, uint32_t(frame.width) * 4, frame.bits, std::move(keeper));
}

void DibFrames::giveBack(Frame* frame) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto it = std::find_if(frames_.begin(), frames_.end(), [frame](const auto& f) { return f.get() == frame; });
    if (it != frames_.end()) (*it)->lent = false;
}

}  // namespace zandrel::platform
