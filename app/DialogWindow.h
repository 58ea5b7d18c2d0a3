// The main dialog's window as its logic drives it: placing, showing and enabling its
// controls, its size, z-order and visibility, its menus and its modal companions. The
// platform's dialog implements it; tests record it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Desktop.h"
#include "platform/Geometry.h"
#include "ui/SkinLayout.h"

namespace zandrel {

// A control's place in client pixels: x, y, width, height.
using ControlPlace = Placement;

struct WindowSize {
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// What the player clicked in the about box: its "Website" line, its "Contact" line, or
// neither (the box ended with OK or was closed). A line's click ends the box.
enum class AboutLink { None, Website, Contact };

class DialogWindow {
public:
    virtual ~DialogWindow() = default;

    virtual platform::WindowHandle handle() const = 0;

    virtual void setIcon(int32_t iconResource) = 0;
    virtual void setTopmost(bool topmost) = 0;
    virtual void bringToForeground() = 0;

    // The outer size; resizing keeps the position.
    virtual WindowSize windowSize() const = 0;
    virtual void resizeWindow(WindowSize size) = 0;
    // The skin bitmap's size (the client area of the expanded dialog at 96 dpi).
    virtual WindowSize skinSize() const = 0;
    // The screen's logical dots per inch, horizontally and vertically.
    virtual int32_t logicalDpiX() const = 0;
    virtual int32_t logicalDpiY() const = 0;

    virtual ControlPlace controlPlace(int32_t control) const = 0;
    virtual void placeControl(int32_t control, ControlPlace place) = 0;
    virtual void showControl(int32_t control, bool show) = 0;
    virtual void enableControl(int32_t control, bool enable) = 0;
    virtual void setControlText(int32_t control, const std::string& text) = 0;
    // The skinned dialog's "Collapse" button faces, then a redraw.
    virtual void setCollapseLook(bool expanded) = 0;

    // Hidden (no taskbar button, no window) and back.
    virtual void hide() = 0;
    virtual void restore() = 0;
    // Minimised as the title bar's minimise box does it; nothing when it is minimised.
    virtual void minimize() = 0;
    // Shows the first submenu of the menu at the screen point, aligned by its bottom
    // right corner, following the right button; the chosen item arrives as a command.
    virtual void showPopupMenu(int32_t menu, Point at) = 0;
    // Wakes the message loop, so that a popup menu shown for the notification icon
    // closes when the player clicks elsewhere.
    virtual void wakeMessageLoop() = 0;
    // Closes the window, which ends the program's message loop.
    virtual void close() = 0;

    // The options dialog, modal; true when it ended with OK (it saved the settings).
    virtual bool runOptionsDialog() = 0;
    // The about box, modal; which of its lines ended it.
    virtual AboutLink runAboutDialog() = 0;
};

}  // namespace zandrel
