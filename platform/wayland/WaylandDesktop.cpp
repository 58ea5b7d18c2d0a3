#include "platform/wayland/WaylandDesktop.h"

#include "platform/MonitorLayout.h"
#include "platform/wayland/PortalBus.h"
#include "platform/wayland/ScreenCastPortal.h"
#include "platform/wayland/StreamFrames.h"
#include "platform/wayland/VirtualPointer.h"

namespace zandrel::platform {

namespace {

// The portal sends a frame only once the screen changes: a still screen at the start
// sends none, and the desktop opens without one (its captures black until one comes).
constexpr uint32_t FirstFrameTimeoutMs = 2'000;
// How long a capture waits for a frame newer than the previous capture's while the
// screen is moving: a browser drawing without a GPU may show a new picture only every
// 100 ms or so, and the portal passes at most 30 a second on.
constexpr uint32_t FreshFrameWaitMs = 150;
// Input-event codes of the mouse buttons.
constexpr uint32_t LeftButton = 0x110, RightButton = 0x111, MiddleButton = 0x112;

uint32_t CodeOf(MouseButton button) {
    switch (button) {
        case MouseButton::Primary: return LeftButton;
        case MouseButton::Secondary: return RightButton;
        case MouseButton::Middle: return MiddleButton;
    }
    return LeftButton;
}

}  // namespace

struct WaylandDesktop::Impl {
    PortalBus bus;
    ScreenCastGrant grant;
    std::unique_ptr<StreamFrames> frames;
    std::unique_ptr<VirtualPointer> pointer;
    std::string problem;
    Point cursor;
    bool held[3] = {false, false, false};

    // The monitor in stream pixels, both corners inside: the newest frame's size, the
    // portal's own size for it before the first frame.
    Rect monitor() const {
        const Rect frame = frames ? frames->frameRect() : Rect{0, 0, -1, -1};
        if (!frame.empty()) return frame;
        if (grant.streams.empty()) return Rect{0, 0, -1, -1};
        const Rect& area = grant.streams.front().area;
        return Rect{0, 0, int32_t(area.width() - 1), int32_t(area.height() - 1)};
    }
};

int32_t StreamScalePercent(int64_t streamWidth, int64_t logicalWidth) {
    if (streamWidth <= 0 || logicalWidth <= 0) return 100;
    return int32_t((streamWidth * 100 + logicalWidth / 2) / logicalWidth);
}

WaylandDesktop::WaylandDesktop(const std::string& restoreToken, uint32_t timeoutMs) : impl_(std::make_unique<Impl>()) {
    Impl& d = *impl_;
    if (!d.bus.isOpen() || !StartScreenCast(d.bus, restoreToken, timeoutMs, d.grant)) {
        d.problem = "the screen-cast portal: " + d.bus.problem();
        return;
    }
    const int fd = OpenScreenCastRemote(d.bus, d.grant.session);
    if (fd < 0) {
        d.problem = "the screen-cast portal: " + d.bus.problem();
        return;
    }
    d.frames = std::make_unique<StreamFrames>(fd, d.grant.streams.front().node);
    if (!d.frames->waitForFrame(FirstFrameTimeoutMs) && !d.frames->problem().empty()) {
        d.problem = "no picture of the monitor: " + d.frames->problem();
        return;
    }
    d.pointer = std::make_unique<VirtualPointer>();
}

WaylandDesktop::~WaylandDesktop() = default;

bool WaylandDesktop::isOpen() const { return impl_->problem.empty(); }
const std::string& WaylandDesktop::problem() const { return impl_->problem; }
const std::string& WaylandDesktop::restoreToken() const { return impl_->grant.restoreToken; }
bool WaylandDesktop::canClick() const { return impl_->pointer && impl_->pointer->problem().empty(); }
const std::string& WaylandDesktop::inputProblem() const {
    static const std::string closed = "the desktop is not open";
    return impl_->pointer ? impl_->pointer->problem() : closed;
}

bool WaylandDesktop::isWindow(WindowHandle window) const {
    return isOpen() && (window == desktopWindow() || window == MonitorWindow);
}

bool WaylandDesktop::windowRect(WindowHandle window, Rect& out) const {
    if (!isWindow(window)) return false;
    const Rect m = impl_->monitor();
    out = Rect{m.left, m.top, m.right + 1, m.bottom + 1};
    return true;
}

Picture WaylandDesktop::captureArea(WindowHandle window, const Rect& area) {
    if (!isWindow(window) || !impl_->frames) return {};
    return impl_->frames->capture(area, FreshFrameWaitMs);
}

std::vector<WindowHandle> WaylandDesktop::topLevelWindows() const {
    if (!isOpen()) return {};
    return {MonitorWindow};
}

std::string WaylandDesktop::className(WindowHandle window) const {
    return window == MonitorWindow && isOpen() ? MonitorClass : "";
}

std::string WaylandDesktop::windowTitle(WindowHandle window) const {
    return window == MonitorWindow && isOpen() ? MonitorTitle : "";
}

WindowHandle WaylandDesktop::windowFromPoint(Point screen) const {
    return isOpen() && impl_->monitor().contains(screen) ? MonitorWindow : desktopWindow();
}

int32_t WaylandDesktop::displayScalePercent(WindowHandle) const {
    if (!isOpen()) return 100;
    return StreamScalePercent(impl_->monitor().width(), impl_->grant.streams.front().area.width());
}

void WaylandDesktop::movePointerTo(Point screen) {
    Impl& d = *impl_;
    if (!isOpen()) return;
    const Rect m = d.monitor();
    if (m.empty()) return;
    const Point p = KeptInside(screen, m);
    d.cursor = p;
    if (d.pointer) d.pointer->moveTo(uint32_t(p.x), uint32_t(p.y), uint32_t(m.width()), uint32_t(m.height()));
}

void WaylandDesktop::sendButton(MouseButton button, Press press) {
    Impl& d = *impl_;
    if (!d.pointer) return;
    if (d.pointer->button(CodeOf(button), press == Press::Down)) d.held[int(button)] = press == Press::Down;
    if (press == Press::Up && d.frames) d.frames->inputSent();
}

Point WaylandDesktop::cursorPosition() const { return impl_->cursor; }

bool WaylandDesktop::isButtonDown(MouseButton button) const { return impl_->held[int(button)]; }

Rect WaylandDesktop::virtualDesktop() const { return impl_->monitor(); }
Rect WaylandDesktop::monitorAt(Point) const { return impl_->monitor(); }

}  // namespace zandrel::platform
