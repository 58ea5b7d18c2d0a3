/*
 * Shows the replica game's current screen in a simulated browser window, with the page scaled by
 * display scale times zoom. The constructor adds the frame and its page child, draws, takes the
 * foreground, registers for input deliveries and starts a 100 ms clock timer. onDelivery handles
 * the zoom keys and maps primary presses back to page points for the game. Both that path and the
 * timer call refresh, which redraws only when the game's screen serial changed.
 */
#include "tools/sim/ReplicaBrowser.h"

#include <cmath>

namespace zandrel::sim {

namespace {

using platform::Key;
using platform::MouseButton;
using platform::Press;
using InputKind = platform::SimDesktop::InputEvent::Kind;

// The page area inside the recorded browser window (normal layout: 848 x 600 at
// (1, 80); maximised: the rest of the window below 79 rows of frame).
Rect PageArea(const RecordedScreen& s) {
    if (s.layout == "maximised") return Rect{0, 79, s.picture.width(), s.picture.height()};
    return Rect{1, 80, 849, 680};
}

// The browser's zoom levels; the keys step between neighbours.
constexpr double ZoomLevels[] = {0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 0.8, 0.9, 1.0, 1.1,
                                 1.25, 1.5,     1.75, 2.0, 2.5,     3.0,  4.0, 5.0};
constexpr size_t ZoomLevelCount = sizeof(ZoomLevels) / sizeof(ZoomLevels[0]);
// Index 7 of the table is 1.0: the constructor starts there and Ctrl+0 returns there.
constexpr size_t ResetZoomLevel = 7;

// Any scale within a millionth of one counts as one, so a product such as 1.25 x 0.8 draws the
// capture unchanged despite rounding.
bool OneToOne(double scale) { return std::fabs(scale - 1.0) < 1e-6; }

// The game's clock runs out rounds; it looks at the time this often.
constexpr platform::TimerId GameClockTimer = 1;
constexpr uint32_t GameClockMs = 100;

}  // namespace

ReplicaBrowser::ReplicaBrowser(platform::SimDesktop& desktop, ReplicaGame& game, Point at)
    : desktop_(desktop), game_(game), zoomLevel_(ResetZoomLevel) {
    const RecordedScreen& s = game_.current();
    const Rect outer{at.x, at.y, at.x + s.picture.width(), at.y + s.picture.height()};
    window_ = desktop_.addWindow(outer, s.picture.clone(), "Chrome_WidgetWin_1", "Brain game - Pogo Games");
    const Rect p = PageArea(s);
    page_ = desktop_.addChildWindow(window_, Rect{at.x + p.left, at.y + p.top, at.x + p.right, at.y + p.bottom},
                                    "Chrome_RenderWidgetHostHWND", "Chrome Legacy Window");
    shownSerial_ = game_.screenSerial();
    draw();
    desktop_.setForegroundWindow(window_);
    // The observer captures this, so the destructor must clear it before the browser goes away.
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
    draw();
}

int ReplicaBrowser::zoomPercent() const { return int(std::lround(ZoomLevels[zoomLevel_] * 100)); }

double ReplicaBrowser::pageScale() const {
    // Example: a display scale of 125 percent at zoom 0.8 gives 1.0, so the page is drawn one to
    // one.
    return desktop_.displayScalePercent(window_) / 100.0 * ZoomLevels[zoomLevel_];
}

void ReplicaBrowser::draw() {
    platform::SimDesktop::Window* w = desktop_.window(window_);
    if (!w) return;
    const RecordedScreen& s = game_.current();
    w->content = s.picture.clone();
    const double scale = pageScale();
    if (OneToOne(scale)) return;
    // Each screen pixel of the page area shows the page pixel under its centre.
    const Rect p = PageArea(s);
    for (int32_t y = p.top; y < p.bottom; ++y)
        for (int32_t x = p.left; x < p.right; ++x) {
            // Example at scale 1.25: screen offset 10 samples (10 + 0.5) / 1.25 = 8.4, which is
            // page offset 8. At scale 0.5, offset 500 samples 1001, past the area, so it is
            // painted white.
            const int32_t px = p.left + int32_t(std::floor((x - p.left + 0.5) / scale));
            const int32_t py = p.top + int32_t(std::floor((y - p.top + 0.5) / scale));
            const bool inPage = px < p.right && py < p.bottom;
            w->content.setPixel(x, y, inPage ? s.picture.pixel(px, py) : Rgb(255, 255, 255));
        }
}

void ReplicaBrowser::onKey(Key key, Press press) {
    const bool up = press == Press::Up;
    if (key == Key::Control) {
        controlDown_ = !up;
        return;
    }
    // Only presses made while Control is held change the zoom; releases and unmodified keys do
    // nothing.
    if (up || !controlDown_) return;
    const size_t before = zoomLevel_;
    if (key == Key::Digit0) zoomLevel_ = ResetZoomLevel;
    if (key == Key::Minus && zoomLevel_ > 0) --zoomLevel_;
    if (key == Key::Plus && zoomLevel_ + 1 < ZoomLevelCount) ++zoomLevel_;
    if (zoomLevel_ != before) draw();
}

void ReplicaBrowser::onDelivery(const platform::SimDesktop::Delivery& d) {
    if (d.event.kind == InputKind::Key) {
        // Keys count only when delivered to the frame window itself, not to the page child.
        if (d.window == window_) onKey(d.event.key, d.event.press);
        return;
    }
    if (d.event.kind != InputKind::Button || d.event.press != Press::Down) return;
    // Presses on the page child count as inside too. Every button's press is counted, but only the
    // primary button reaches the game.
    const bool inside = d.window == window_ || desktop_.parentWindow(d.window) == window_;
    if (!inside) {
        ++clicksOutside_;
        return;
    }
    ++clicksInside_;
    if (d.event.button != MouseButton::Primary) return;
    Rect r;
    desktop_.windowRect(window_, r);
    Point at{d.screen.x - r.left, d.screen.y - r.top};
    const Rect p = PageArea(game_.current());
    const double scale = pageScale();
    // Uses the same centre mapping as draw, so a press lands on the page pixel drawn under it.
    // Presses on the frame outside the page area pass on unscaled.
    if (!OneToOne(scale) && at.x >= p.left && at.y >= p.top && at.x < p.right && at.y < p.bottom)
        at = Point{p.left + int32_t(std::floor((at.x - p.left + 0.5) / scale)),
                   p.top + int32_t(std::floor((at.y - p.top + 0.5) / scale))};
    game_.click(at, d.tick);
    refresh();
}

void ReplicaBrowser::onTimer(platform::TimerId) {
    game_.advanceTime(desktop_.tickCount());
    refresh();
}

}  // namespace zandrel::sim
