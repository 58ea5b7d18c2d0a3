#include "tools/sim/ReplicaBrowser.h"

namespace zandrel::sim {

namespace {

using platform::InputType;
namespace mouse_flag = platform::mouse_flag;

// The page area inside the recorded browser window (normal layout: 848 x 600 at
// (1, 80); maximised: the rest of the window below 79 rows of frame).
Rect PageArea(const RecordedScreen& s) {
    if (s.layout == "maximised") return Rect{0, 79, s.picture.width(), s.picture.height()};
    return Rect{1, 80, 849, 680};
}

// The game's clock runs out rounds; it looks at the time this often.
constexpr platform::TimerId GameClockTimer = 1;
constexpr uint32_t GameClockMs = 100;

}  // namespace

ReplicaBrowser::ReplicaBrowser(platform::SimDesktop& desktop, ReplicaGame& game, Point at)
    : desktop_(desktop), game_(game) {
    const RecordedScreen& s = game_.current();
    const Rect outer{at.x, at.y, at.x + s.picture.width(), at.y + s.picture.height()};
    window_ = desktop_.addWindow(outer, s.picture.clone(), "Chrome_WidgetWin_1", "Brain game - Pogo Games");
    const Rect p = PageArea(s);
    page_ = desktop_.addChildWindow(window_, Rect{at.x + p.left, at.y + p.top, at.x + p.right, at.y + p.bottom},
                                    "Chrome_RenderWidgetHostHWND", "Chrome Legacy Window");
    shownSerial_ = game_.screenSerial();
    desktop_.setForegroundWindow(window_);
    desktop_.setDeliveryObserver([this](const platform::SimDesktop::Delivery& d) { onDelivery(d); });
    desktop_.timers().setTimer(*this, GameClockTimer, GameClockMs);
}

ReplicaBrowser::~ReplicaBrowser() {
    desktop_.setDeliveryObserver({});
    desktop_.timers().killTimer(*this, GameClockTimer);
}

void ReplicaBrowser::refresh() {
    if (game_.screenSerial() == shownSerial_) return;
    shownSerial_ = game_.screenSerial();
    if (platform::SimDesktop::Window* w = desktop_.window(window_)) w->content = game_.current().picture.clone();
}

void ReplicaBrowser::onDelivery(const platform::SimDesktop::Delivery& d) {
    if (d.record.type != InputType::Mouse) return;
    const uint32_t downs = mouse_flag::LeftDown | mouse_flag::RightDown | mouse_flag::MiddleDown;
    if ((d.record.mouse.flags & downs) == 0) return;
    const bool inside = d.window == window_ || desktop_.parentWindow(d.window) == window_;
    if (!inside) {
        ++clicksOutside_;
        return;
    }
    ++clicksInside_;
    if ((d.record.mouse.flags & mouse_flag::LeftDown) == 0) return;
    Rect r;
    desktop_.windowRect(window_, r);
    game_.click(Point{d.screen.x - r.left, d.screen.y - r.top}, d.tick);
    refresh();
}

void ReplicaBrowser::onTimer(platform::TimerId) {
    game_.advanceTime(desktop_.tickCount());
    refresh();
}

}  // namespace zandrel::sim
