#include "platform/sim/SimDesktop.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zandrel::platform {

namespace {

// Copies the part of `source` that falls inside `dest` when the source's top-left
// pixel lands on dest pixel (dx, dy). Pixels outside the source stay as they were.
void Blit(Picture& dest, const Picture& source, int64_t dx, int64_t dy) {
    const int64_t x0 = std::max<int64_t>(0, dx), y0 = std::max<int64_t>(0, dy);
    const int64_t x1 = std::min<int64_t>(dest.width(), dx + source.width());
    const int64_t y1 = std::min<int64_t>(dest.height(), dy + source.height());
    if (x0 >= x1 || y0 >= y1) return;
    for (int64_t y = y0; y < y1; ++y) {
        uint8_t* d = dest.row(int32_t(y));
        const int32_t sy = int32_t(y - dy);
        if (source.bitsPerPixel() == 32) {
            std::memcpy(d + 4 * x0, source.row(sy) + 4 * (x0 - dx), size_t(4 * (x1 - x0)));
        } else {
            for (int64_t x = x0; x < x1; ++x) dest.setPixel(int32_t(x), int32_t(y), source.pixel(int32_t(x - dx), sy));
        }
    }
}

}  // namespace

SimDesktop::SimDesktop(int32_t screenWidth, int32_t screenHeight, ColorRef background)
    : screenWidth_(screenWidth), screenHeight_(screenHeight), background_(background) {}

WindowHandle SimDesktop::addWindow(Rect outer, Picture content, std::string className, std::string title) {
    Window w;
    w.handle = nextHandle_++;
    w.outer = outer;
    w.content = std::move(content);
    w.className = std::move(className);
    w.title = std::move(title);
    windows_.insert(windows_.begin(), std::move(w));
    return windows_.front().handle;
}

const SimDesktop::Window* SimDesktop::find(WindowHandle handle) const {
    for (const auto& w : windows_)
        if (w.handle == handle) return &w;
    return nullptr;
}

SimDesktop::Window* SimDesktop::window(WindowHandle handle) { return const_cast<Window*>(find(handle)); }

void SimDesktop::moveWindow(WindowHandle handle, Rect outer) {
    if (Window* w = window(handle)) w->outer = outer;
}

void SimDesktop::raise(WindowHandle handle) {
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](const Window& w) { return w.handle == handle; });
    if (it != windows_.end()) std::rotate(windows_.begin(), it, it + 1);
}

bool SimDesktop::windowRect(WindowHandle handle, Rect& out) const {
    if (handle == DesktopHandle) {
        out = Rect{0, 0, screenWidth_, screenHeight_};
        return true;
    }
    const Window* w = find(handle);
    if (!w) return false;
    out = w->outer;
    return true;
}

Picture SimDesktop::captureArea(WindowHandle handle, const Rect& area) {
    if (area.empty() || area.width() > INT32_MAX || area.height() > INT32_MAX) return Picture();
    if (handle != DesktopHandle && !find(handle)) return Picture();
    Picture shot = Picture::create(int32_t(area.width()), int32_t(area.height()), 32);
    if (!shot) return shot;
    if (handle != DesktopHandle) {
        Blit(shot, find(handle)->content, -int64_t(area.left), -int64_t(area.top));
        return shot;
    }
    // The screen: background where it lies on the screen, then the windows bottom-up.
    {
        const int64_t x0 = std::max<int64_t>(0, -int64_t(area.left));
        const int64_t y0 = std::max<int64_t>(0, -int64_t(area.top));
        const int64_t x1 = std::min<int64_t>(shot.width(), int64_t(screenWidth_) - area.left);
        const int64_t y1 = std::min<int64_t>(shot.height(), int64_t(screenHeight_) - area.top);
        for (int64_t y = y0; y < y1; ++y)
            for (int64_t x = x0; x < x1; ++x) shot.setPixel(int32_t(x), int32_t(y), background_);
    }
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if (!it->visible || it->minimized || it->parent != 0) continue;
        // A window's content never paints past its own rectangle or off the screen.
        const Rect clip{std::max(it->outer.left, 0), std::max(it->outer.top, 0),
                        std::min(it->outer.right, screenWidth_), std::min(it->outer.bottom, screenHeight_)};
        if (clip.left >= clip.right || clip.top >= clip.bottom) continue;
        Picture visible = Picture::create(clip.right - clip.left, clip.bottom - clip.top, 32);
        if (!visible) continue;
        Blit(visible, it->content, int64_t(it->outer.left) - clip.left, int64_t(it->outer.top) - clip.top);
        Blit(shot, visible, int64_t(clip.left) - area.left, int64_t(clip.top) - area.top);
    }
    return shot;
}

void SimDesktop::drawFrame(WindowHandle window, const Rect& frame, ColorRef pen) {
    frames_.push_back(Frame{window, frame, pen});
}

}  // namespace zandrel::platform
