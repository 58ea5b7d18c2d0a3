/*
 * Simulates a desktop in memory for the platform interfaces: windows with pictures, a screen that
 * can be captured, input that is recorded instead of sent, and a clock and message queue driven by
 * explicit time. makeCurrent installs the object, and its timers, as the current desktop, input,
 * clock, message pump and timer host; the destructor takes back each of those that still points at
 * it. windows_ is kept front to back: index 0 is the topmost window, and new and raised windows go
 * there, so hit tests scan forward and painting walks backward. Time moves only through sleep, and
 * runFor drives queued messages and timers by it.
 */
#include "platform/sim/SimDesktop.h"

#include "platform/MonitorLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace zandrel::platform {

namespace {

// Copies the part of `source` that falls inside `dest` when the source's top-left
// pixel lands on dest pixel (dx, dy). Pixels outside the source stay as they were.
void Blit(Picture& dest, const Picture& source, int64_t dx, int64_t dy) {
    // This is the overlap of dest with the source placed at (dx, dy). Example: dx = -10, source
    // width 100 and dest width 50 give x0 = 0 and x1 = min(50, 90) = 50, which copies source
    // columns 10..59.
    const int64_t x0 = std::max<int64_t>(0, dx), y0 = std::max<int64_t>(0, dy);
    const int64_t x1 = std::min<int64_t>(dest.width(), dx + source.width());
    const int64_t y1 = std::min<int64_t>(dest.height(), dy + source.height());
    if (x0 >= x1 || y0 >= y1) return;
    for (int64_t y = y0; y < y1; ++y) {
        uint8_t* d = dest.row(int32_t(y));
        const int32_t sy = int32_t(y - dy);
        // A 32-bit source is copied a whole row at once, which relies on dest having 4 bytes per
        // pixel; any other depth goes pixel by pixel through pixel and setPixel, which convert the
        // colour.
        if (source.bitsPerPixel() == 32) {
            std::memcpy(d + 4 * x0, source.row(sy) + 4 * (x0 - dx), size_t(4 * (x1 - x0)));
        } else {
            for (int64_t x = x0; x < x1; ++x) dest.setPixel(int32_t(x), int32_t(y), source.pixel(int32_t(x - dx), sy));
        }
    }
}

}  // namespace

// The only monitor covers the whole screen, with right and bottom one less than the screen size.
SimDesktop::SimDesktop(int32_t screenWidth, int32_t screenHeight, ColorRef background)
    : screenWidth_(screenWidth),
      screenHeight_(screenHeight),
      background_(background),
      monitors_{Rect{0, 0, screenWidth - 1, screenHeight - 1}} {}

// Each global that still points at this object is reset, so none keeps a pointer to the destroyed
// object.
SimDesktop::~SimDesktop() {
    if (&CurrentDesktop() == this) SetCurrentDesktop(nullptr);
    if (&CurrentInput() == this) SetCurrentInput(nullptr);
    if (&CurrentClock() == this) SetCurrentClock(nullptr);
    if (&CurrentMessagePump() == this) SetCurrentMessagePump(nullptr);
    if (&CurrentTimerHost() == &timers_) SetCurrentTimerHost(nullptr);
}

void SimDesktop::makeCurrent() {
    SetCurrentDesktop(this);
    SetCurrentInput(this);
    SetCurrentClock(this);
    SetCurrentMessagePump(this);
    SetCurrentTimerHost(&timers_);
}

// The new window goes to the front, above all others, and takes the next handle. Its content is
// the picture that captures will show for it.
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

// A child gets no picture and is never painted in a screen capture; it only takes part in hit
// tests, parent lookups and resizes. An unknown parent gives 0 and adds nothing.
WindowHandle SimDesktop::addChildWindow(WindowHandle parent, Rect outer, std::string className, std::string title) {
    if (!find(parent)) return 0;
    Window w;
    w.handle = nextHandle_++;
    w.outer = outer;
    w.className = std::move(className);
    w.title = std::move(title);
    w.parent = parent;
    windows_.insert(windows_.begin(), std::move(w));
    return windows_.front().handle;
}

// The window and all its descendants go at once; the foreground drops to 0 if it was any of them.
void SimDesktop::removeWindow(WindowHandle handle) {
    std::vector<WindowHandle> gone = descendants(handle);
    gone.push_back(handle);
    std::erase_if(windows_, [&](const Window& w) { return std::find(gone.begin(), gone.end(), w.handle) != gone.end(); });
    if (std::find(gone.begin(), gone.end(), foreground_) != gone.end()) foreground_ = 0;
}

const SimDesktop::Window* SimDesktop::find(WindowHandle handle) const {
    for (const auto& w : windows_)
        if (w.handle == handle) return &w;
    return nullptr;
}

// The non-const lookup reuses find; the cast is sound because this object itself is not const.
SimDesktop::Window* SimDesktop::window(WindowHandle handle) { return const_cast<Window*>(find(handle)); }

void SimDesktop::moveWindow(WindowHandle handle, Rect outer) {
    if (Window* w = window(handle)) w->outer = outer;
}

// rotate moves the window to index 0 and keeps the order of the others; an unknown handle changes
// nothing.
void SimDesktop::raise(WindowHandle handle) {
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](const Window& w) { return w.handle == handle; });
    if (it != windows_.end()) std::rotate(windows_.begin(), it, it + 1);
}

// The desktop handle reports the whole screen, with right and bottom equal to the screen size.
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
    if (captureHook_ && !captureHook_(handle, area)) return Picture();
    if (area.empty() || area.width() > INT32_MAX || area.height() > INT32_MAX) return Picture();
    if (handle != DesktopHandle && !find(handle)) return Picture();
    Picture shot = Picture::create(int32_t(area.width()), int32_t(area.height()), 32);
    if (!shot) return shot;
    if (handle != DesktopHandle) {
        Blit(shot, find(handle)->content, -int64_t(area.left), -int64_t(area.top));
        return shot;
    }
    // The screen: background where it lies on the screen, then the windows bottom-up.
    const Rect onScreen{0, 0, screenWidth_, screenHeight_};  // right and bottom exclusive
    // fillRows treats the given rectangle as exclusive but area's right and bottom as inclusive
    // (the +1). It packs the colour into one 32-bit value, with red in bits 16..23, green in 8..15
    // and blue in 0..7.
    const auto fillRows = [&](const Rect& exclusive, ColorRef color) {
        // The part of `exclusive` (screen coordinates) inside the shot.
        const int64_t x0 = std::max<int64_t>(exclusive.left, area.left) - area.left;
        const int64_t y0 = std::max<int64_t>(exclusive.top, area.top) - area.top;
        const int64_t x1 = std::min<int64_t>(exclusive.right, int64_t(area.right) + 1) - area.left;
        const int64_t y1 = std::min<int64_t>(exclusive.bottom, int64_t(area.bottom) + 1) - area.top;
        const uint32_t value = uint32_t(BlueOf(color)) | uint32_t(GreenOf(color)) << 8 | uint32_t(RedOf(color)) << 16;
        for (int64_t y = y0; y < y1; ++y) {
            uint8_t* row = shot.row(int32_t(y));
            for (int64_t x = x0; x < x1; ++x) std::memcpy(row + 4 * x, &value, 4);
        }
    };
    fillRows(onScreen, background_);
    // Reverse order paints the bottom window first, so windows nearer the front paint over it.
    // Hidden, minimized and child windows are skipped.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if (!it->visible || it->minimized || it->parent != 0) continue;
        // A window paints its rectangle, clipped to the screen; past its picture, black.
        const Rect clip{std::max(it->outer.left, 0), std::max(it->outer.top, 0),
                        std::min(it->outer.right, screenWidth_), std::min(it->outer.bottom, screenHeight_)};
        if (clip.left >= clip.right || clip.top >= clip.bottom) continue;
        // The whole clipped rectangle turns black first, and content then covers only as much as
        // its picture reaches. Example: outer left 100, right 300 and content width 150 leave
        // screen columns 250..299 black.
        fillRows(clip, 0);
        // The copy is bounded by the clip, the shot and the content size together; source
        // coordinates are screen coordinates minus outer's top-left.
        const int64_t x0 = std::max<int64_t>(clip.left, area.left), y0 = std::max<int64_t>(clip.top, area.top);
        const int64_t x1 = std::min<int64_t>({clip.right, int64_t(area.right) + 1, int64_t(it->outer.left) + it->content.width()});
        const int64_t y1 = std::min<int64_t>({clip.bottom, int64_t(area.bottom) + 1, int64_t(it->outer.top) + it->content.height()});
        // An empty column range skips the window; an empty row range simply runs no rows.
        if (x0 >= x1) continue;
        for (int64_t y = y0; y < y1; ++y) {
            uint8_t* d = shot.row(int32_t(y - area.top));
            const int32_t sy = int32_t(y - it->outer.top);
            if (it->content.bitsPerPixel() == 32) {
                std::memcpy(d + 4 * (x0 - area.left), it->content.row(sy) + 4 * (x0 - it->outer.left), size_t(4 * (x1 - x0)));
            } else {
                for (int64_t x = x0; x < x1; ++x)
                    shot.setPixel(int32_t(x - area.left), int32_t(y - area.top), it->content.pixel(int32_t(x - it->outer.left), sy));
            }
        }
    }
    return shot;
}

// Frames are only recorded and are never drawn into any picture.
void SimDesktop::drawFrame(WindowHandle window, const Rect& frame, ColorRef pen) {
    frames_.push_back(Frame{window, frame, pen});
}

std::vector<WindowHandle> SimDesktop::topLevelWindows() const {
    std::vector<WindowHandle> out;
    for (const Window& w : windows_)
        if (w.parent == 0) out.push_back(w.handle);
    return out;
}

// Depth first: each child is followed at once by its own descendants, in front-to-back order.
void SimDesktop::collectChildren(WindowHandle parent, std::vector<WindowHandle>& out) const {
    for (const Window& w : windows_) {
        if (w.parent != parent) continue;
        out.push_back(w.handle);
        collectChildren(w.handle, out);
    }
}

std::vector<WindowHandle> SimDesktop::descendants(WindowHandle parent) const {
    std::vector<WindowHandle> out;
    // Handle 0 and unknown handles have no descendants.
    if (parent != 0 && find(parent)) collectChildren(parent, out);
    return out;
}

bool SimDesktop::isWindow(WindowHandle window) const { return window == DesktopHandle || find(window) != nullptr; }

bool SimDesktop::isVisible(WindowHandle window) const {
    if (window == DesktopHandle) return true;
    const Window* w = find(window);
    return w && w->visible;
}

bool SimDesktop::isMinimized(WindowHandle window) const {
    const Window* w = find(window);
    return w && w->minimized;
}

std::string SimDesktop::className(WindowHandle window) const {
    const Window* w = find(window);
    return w ? w->className : std::string();
}

std::string SimDesktop::windowTitle(WindowHandle window) const {
    const Window* w = find(window);
    return w ? w->title : std::string();
}

WindowHandle SimDesktop::parentWindow(WindowHandle window) const {
    const Window* w = find(window);
    return w ? w->parent : 0;
}

namespace {

// Here outer counts as exclusive of right and bottom.
bool Covers(const Rect& outer, Point p) { return p.x >= outer.left && p.x < outer.right && p.y >= outer.top && p.y < outer.bottom; }

}  // namespace

// The frontmost visible, unminimized top-level window under the point wins. The search then
// descends while some visible child of the current hit also covers the point, taking the first in
// front-to-back order. When nothing lies under the point, the result is DesktopHandle.
WindowHandle SimDesktop::windowFromPoint(Point screen) const {
    WindowHandle hit = 0;
    for (const Window& w : windows_)
        if (w.parent == 0 && w.visible && !w.minimized && Covers(w.outer, screen)) {
            hit = w.handle;
            break;
        }
    if (hit == 0) return DesktopHandle;
    // Down through the children under the point, frontmost first.
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (const Window& w : windows_)
            if (w.parent == hit && w.visible && Covers(w.outer, screen)) {
                hit = w.handle;
                deeper = true;
                break;
            }
    }
    return hit;
}

// The foreground becomes the top-level ancestor of the given window, which is also raised to the
// front. An unknown window changes nothing and gives false.
bool SimDesktop::setForegroundWindow(WindowHandle window) {
    const Window* w = find(window);
    if (!w) return false;
    WindowHandle top = window;
    while (const Window* up = find(top)) {
        if (up->parent == 0) break;
        top = up->parent;
    }
    foreground_ = top;
    raise(top);
    return true;
}

// Each resize is recorded. The window keeps its top-left and takes the new size, and every
// descendant's right and bottom move by the same amount. Example: outer 10..110 resized to width
// 150 gives dw = 10 + 150 - 110 = 50, so a child that ended at 90 now ends at 140.
bool SimDesktop::resizeWindow(WindowHandle handle, int32_t width, int32_t height) {
    Window* w = window(handle);
    if (!w || handle == DesktopHandle) return false;
    resizes_.push_back(Resize{handle, width, height});
    const int32_t dw = w->outer.left + width - w->outer.right;
    const int32_t dh = w->outer.top + height - w->outer.bottom;
    w->outer.right = w->outer.left + width;
    w->outer.bottom = w->outer.top + height;
    for (WindowHandle child : descendants(handle)) {
        Window* c = window(child);
        c->outer.right += dw;
        c->outer.bottom += dh;
    }
    return true;
}

// The move is recorded as it was asked, while the cursor takes what KeptInside makes of the point
// for the monitor that holds it.
void SimDesktop::movePointerTo(Point screen) {
    inputs_.push_back(SentInput{tick_, InputEvent::move(screen)});
    cursor_ = KeptInside(screen, monitorAt(screen));
}

void SimDesktop::deliver(WindowHandle window, const InputEvent& event) {
    inputs_.push_back(SentInput{tick_, event});
    deliveries_.push_back(Delivery{tick_, window, cursor_, event});
    // deliveries_.back() is copied because an observer that sends input appends to deliveries_,
    // and a reallocation would leave a reference dangling.
    if (observer_) observer_(Delivery(deliveries_.back()));  // a copy: the observer may send input
}

// The state changes before delivery, so an observer already sees the button down or up; the target
// is the window under the cursor.
void SimDesktop::sendButton(MouseButton button, Press press) {
    buttons_[button] = press == Press::Down;
    deliver(windowFromPoint(cursor_), InputEvent::ofButton(button, press));
}

// Keys go to the foreground window, which is 0 when there is none.
void SimDesktop::sendKey(Key key, Press press) {
    keys_[key] = press == Press::Down;
    deliver(foreground_, InputEvent::ofKey(key, press));
}

// A button or key that was never pressed counts as up.
bool SimDesktop::isButtonDown(MouseButton button) const {
    const auto it = buttons_.find(button);
    return it != buttons_.end() && it->second;
}

bool SimDesktop::isKeyDown(Key key) const {
    const auto it = keys_.find(key);
    return it != keys_.end() && it->second;
}

Rect SimDesktop::virtualDesktop() const { return BoundsOf(monitors_); }

Rect SimDesktop::monitorAt(Point screen) const { return MonitorHolding(monitors_, screen); }

// Only the recorded input is cleared; button and key states, the cursor and the frames stay.
void SimDesktop::clearInputs() {
    inputs_.clear();
    deliveries_.clear();
}

// tick_ is the clock that messages and timers measure by; slept_ is the running total that runFor
// counts against.
void SimDesktop::sleep(uint32_t milliseconds) {
    tick_ += milliseconds;
    slept_ += milliseconds;
}

void SimDesktop::post(std::function<void()> handler, uint32_t delayMilliseconds) {
    messages_.push_back(Message{tick_, delayMilliseconds, std::move(handler)});
}

// Runs at most one handler: the first queued message whose delay has passed, else whatever timers_
// finds due. Elapsed time is taken as a 32-bit difference, so it stays right when the tick wraps.
// The handler is moved out and the message erased before the call, since the handler may post more
// messages.
bool SimDesktop::dispatchOne() {
    for (auto it = messages_.begin(); it != messages_.end(); ++it) {
        if (uint32_t(tick_ - it->postedAt) < it->delay) continue;
        std::function<void()> handler = std::move(it->handler);
        messages_.erase(it);
        if (handler) handler();
        return true;
    }
    return timers_.dispatchDue();
}

// The result is the smallest remaining wait over all queued messages, as RemainingMs computes it;
// an empty queue gives false.
bool SimDesktop::nextMessageDue(uint32_t& inMs) const {
    if (messages_.empty()) return false;
    uint32_t best = UINT32_MAX;
    for (const Message& m : messages_) best = std::min(best, RemainingMs(tick_, m.postedAt, m.delay));
    inMs = best;
    return true;
}

// Example: runFor(100) with one message due in 30 dispatches what is already due, sleeps 30, runs
// the message, then sleeps the remaining 70.
void SimDesktop::runFor(uint64_t milliseconds) {
    const uint64_t end = slept_ + milliseconds;
    for (;;) {
        while (dispatchOne()) {
        }
        if (slept_ >= end) return;
        uint32_t message = 0, timer = 0;
        const bool anyMessage = nextMessageDue(message);
        const bool anyTimer = timers_.nextDue(timer);
        uint64_t wait = end - slept_;
        if (anyMessage) wait = std::min<uint64_t>(wait, message);
        if (anyTimer) wait = std::min<uint64_t>(wait, timer);
        // Each round sleeps at least 1 ms, so the loop always advances, even when a timer reports
        // nothing left to wait.
        sleep(uint32_t(std::clamp<uint64_t>(wait, 1, UINT32_MAX)));
    }
}

}  // namespace zandrel::platform
