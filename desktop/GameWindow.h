// Which browser window shows the game, and getting the browser ready to be read: a new
// window's zoom reset (and stepped, on a scaled display, to the level that draws the
// page one to one or least enlarged), and its page area sized to the game's.
#pragma once

#include <optional>

#include "desktop/BrowserZoom.h"
#include "desktop/ScreenLocator.h"
#include "imaging/PageMapping.h"
#include "platform/Desktop.h"
#include "platform/Geometry.h"

namespace zandrel {

class GameWindow {
public:
    // What one pass found: the window, its rectangle (screen coordinates, right and
    // bottom one past the last pixel), and whether it is another window or another size
    // than the previous pass's.
    struct Pass {
        platform::WindowHandle window = 0;
        Rect rect;
        bool changed = false;
    };

    // Finds the game window for a locate pass and prepares the browser in it, from what
    // the previous pass saw: the game's origin ((0, 0) for none), where the window showed
    // its page pixels, and the page marker and scale. Nothing when no window shows the
    // game.
    std::optional<Pass> track(Point origin, const PageMapping& mapping, const PageSeen& page);

    platform::WindowHandle handle() const { return window_; }
    bool inFront() const;
    void bringToFront();
    const ZoomState& zoom() const { return zoom_; }

    // The program's own main window, never taken for the game window.
    void setOwnWindow(platform::WindowHandle window) { ownWindow_ = window; }
    // Takes the window as confirmed to show the game (tools replaying a capture).
    void remember(platform::WindowHandle window) { rememberedWindow_ = window; }
    platform::WindowHandle remembered() const { return rememberedWindow_; }
    // Reads the page with the zoom plan as though the reset had met it (tools replaying
    // a capture of a scaled display).
    void assumeZoom(const ZoomPlan& plan) { zoom_.plan = plan; }

private:
    bool find(Point origin, const PageMapping& mapping);
    void onWindowChanged();
    void prepareBrowser(const Rect& windowRect, const PageSeen& page);

    platform::WindowHandle window_ = 0;
    platform::WindowHandle rememberedWindow_ = 0;
    platform::WindowHandle ownWindow_ = 0;
    platform::WindowHandle lastWindow_ = 0;
    Rect previousRect_;
    ZoomState zoom_;
    uint32_t windowChangeTick_ = 0;
};

}  // namespace zandrel
