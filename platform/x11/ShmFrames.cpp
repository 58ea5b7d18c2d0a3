#include "platform/x11/ShmFrames.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>

namespace zandrel::platform {

struct ShmFrames::Frame {
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
    bool lent = false;
};

namespace {

// The process's side of a frame: the mapping and the image record (XShm's image
// record does not own its data).
void FreeMemory(XShmSegmentInfo& segment, XImage*& image) {
    if (image) {
        image->data = nullptr;
        XDestroyImage(image);
        image = nullptr;
    }
    if (segment.shmaddr && segment.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment.shmaddr);
    segment.shmaddr = nullptr;
}

}  // namespace

std::shared_ptr<ShmFrames> ShmFrames::open(Display* dpy, int screen) {
    if (!dpy || XShmQueryExtension(dpy) != True) return nullptr;
    return std::shared_ptr<ShmFrames>(new ShmFrames(dpy, screen));
}

ShmFrames::ShmFrames(Display* dpy, int screen) : dpy_(dpy), screen_(screen) {}

ShmFrames::~ShmFrames() { close(); }

const XImage& ShmFrames::image(const Frame& frame) { return *frame.image; }

ShmFrames::Frame* ShmFrames::make(unsigned w, unsigned h) {
    auto f = std::make_unique<Frame>();
    f->image = XShmCreateImage(dpy_, DefaultVisual(dpy_, screen_), unsigned(DefaultDepth(dpy_, screen_)), ZPixmap,
                               nullptr, &f->segment, w, h);
    if (!f->image) return nullptr;
    f->segment.shmid = shmget(IPC_PRIVATE, size_t(f->image->bytes_per_line) * h, IPC_CREAT | 0600);
    f->segment.shmaddr = f->segment.shmid >= 0 ? static_cast<char*>(shmat(f->segment.shmid, nullptr, 0)) : nullptr;
    if (f->segment.shmid >= 0) shmctl(f->segment.shmid, IPC_RMID, nullptr);  // gone once both sides detach
    if (!f->segment.shmaddr || f->segment.shmaddr == reinterpret_cast<char*>(-1)) {
        FreeMemory(f->segment, f->image);
        return nullptr;
    }
    f->image->data = f->segment.shmaddr;
    f->segment.readOnly = False;
    if (!XShmAttach(dpy_, &f->segment)) {
        FreeMemory(f->segment, f->image);
        return nullptr;
    }
    frames_.push_back(std::move(f));
    return frames_.back().get();
}

void ShmFrames::release(Frame& f) {
    XShmDetach(dpy_, &f.segment);
    XSync(dpy_, False);
    FreeMemory(f.segment, f.image);
}

ShmFrames::Frame* ShmFrames::grab(Window root, int x, int y, unsigned w, unsigned h) {
    if (uint64_t(w) * h < MinFramePixels) return nullptr;
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!dpy_) return nullptr;
    // Frames of another size are of no more use.
    for (auto it = frames_.begin(); it != frames_.end();) {
        Frame& f = **it;
        if (!f.lent && (unsigned(f.image->width) != w || unsigned(f.image->height) != h)) {
            release(f);
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
    Frame* frame = nullptr;
    for (auto& f : frames_)
        if (!f->lent) frame = f.get();
    if (!frame && frames_.size() < MaxFrames) frame = make(w, h);
    if (!frame) return nullptr;
    if (!XShmGetImage(dpy_, root, frame->image, x, y, AllPlanes)) return nullptr;
    return frame;
}

Picture ShmFrames::lend(Frame& frame) {
    const XImage& im = *frame.image;
    if (im.bits_per_pixel != 32) return {};
    std::shared_ptr<void> keeper(static_cast<void*>(&frame),
                                 [self = shared_from_this()](void* f) { self->giveBack(static_cast<Frame*>(f)); });
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        frame.lent = true;
    }
    return Picture::lend(im.width, im.height, uint32_t(im.bytes_per_line), reinterpret_cast<uint8_t*>(im.data),
                         std::move(keeper));
}

void ShmFrames::giveBack(Frame* frame) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto it = std::find_if(frames_.begin(), frames_.end(), [frame](const auto& f) { return f.get() == frame; });
    if (it == frames_.end()) return;
    if (dpy_) {
        // Only the thread that captures talks to the server; the frame waits for it.
        frame->lent = false;
        return;
    }
    // Lent when the display closed: the server's side went with it.
    FreeMemory(frame->segment, frame->image);
    frames_.erase(it);
}

void ShmFrames::close() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!dpy_) return;
    for (auto it = frames_.begin(); it != frames_.end();) {
        if ((*it)->lent) {
            ++it;
        } else {
            release(**it);
            it = frames_.erase(it);
        }
    }
    dpy_ = nullptr;  // frames still lent are freed as they come back
}

}  // namespace zandrel::platform
