// A browser window of the simulated desktop that shows the replica game: the frame of
// class "Chrome_WidgetWin_1" with its page area "Chrome_RenderWidgetHostHWND", showing
// the current recorded screen. Primary button presses are judged by the game where
// they land inside the window; presses anywhere else are counted as clicks outside.
//
// The browser draws its page at the desktop's display scale times its own zoom, which
// the zoom keys (Ctrl with "0", "-" and "=+") set as Chromium does: at any other
// product than one the page area shows the game resized, and clicks there reach the
// game at the page points they cover.
#pragma once

#include <cstdint>

#include "platform/Timers.h"
#include "platform/sim/SimDesktop.h"
#include "tools/sim/ReplicaGame.h"

namespace zandrel::sim {

class ReplicaBrowser final : public platform::TimerSink {
public:
    // The window's top-left corner on the screen; the window takes the size of the
    // game's captures.
    ReplicaBrowser(platform::SimDesktop& desktop, ReplicaGame& game, Point at);
    ~ReplicaBrowser() override;
    ReplicaBrowser(const ReplicaBrowser&) = delete;
    ReplicaBrowser& operator=(const ReplicaBrowser&) = delete;

    platform::WindowHandle window() const { return window_; }
    platform::WindowHandle page() const { return page_; }
    // Presses of a button by the program that landed outside the browser window.
    int clicksOutside() const { return clicksOutside_; }
    int clicksInside() const { return clicksInside_; }
    // The zoom in percent, as the browser shows it.
    int zoomPercent() const;

    void onTimer(platform::TimerId id) override;

private:
    void onDelivery(const platform::SimDesktop::Delivery& d);
    // Puts the game's current screen into the window when it changed.
    void refresh();
    // The window's content: the current screen with its page area at the scale.
    void draw();
    void onKey(platform::Key key, platform::Press press);
    // Screen pixels per page pixel.
    double pageScale() const;

    platform::SimDesktop& desktop_;
    ReplicaGame& game_;
    platform::WindowHandle window_ = 0;
    platform::WindowHandle page_ = 0;
    uint64_t shownSerial_ = 0;
    int clicksOutside_ = 0;
    int clicksInside_ = 0;
    size_t zoomLevel_;
    bool controlDown_ = false;
};

}  // namespace zandrel::sim
