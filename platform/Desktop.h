// The desktop as the game model sees it: top-level windows in z-order with their
// class names, titles and rectangles, their descendants, the foreground window, the
// pixels they show, and outlines drawn over them. Backends: the simulated desktop
// (platform/sim, for tests and tools), Win32 (platform/win32), X11 (platform/x11) and
// Wayland (platform/wayland).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace zandrel::platform {

// An opaque window identity; 0 is no window.
using WindowHandle = uint64_t;

// Whose names the windows bear: the class names and titles that tell browsers, docks
// and panels apart differ between window systems. A Wayland desktop shows the program
// no other client's window; the one it stands in for them bears a name of the X11 kind.
enum class WindowSystem { Win32, X11, Wayland };

class Desktop {
public:
    virtual ~Desktop() = default;

    virtual WindowSystem windowSystem() const { return WindowSystem::Win32; }

    // The window that stands for the whole screen; its coordinates are screen ones.
    virtual WindowHandle desktopWindow() const = 0;

    // The window's outer rectangle in screen coordinates as the platform reports it:
    // right and bottom lie one past the last pixel. False for an unknown window.
    virtual bool windowRect(WindowHandle window, Rect& out) const = 0;

    // The pixels of an inclusive rectangle in the window's coordinates (the screen's
    // for the desktop window) as a 32-bit picture of the rectangle's size. Parts that
    // lie outside the screen, or outside what the window shows, read black. No picture
    // for an unknown window or an empty rectangle.
    virtual Picture captureArea(WindowHandle window, const Rect& area) = 0;

    // Outlines an inclusive rectangle in the window's coordinates with a one-pixel pen
    // of the colour, over whatever is shown. Such outlines are for the eye only: no
    // capture ever sees them.
    virtual void drawFrame(WindowHandle window, const Rect& frame, ColorRef pen) = 0;

    // The top-level windows, front to back in the z-order.
    virtual std::vector<WindowHandle> topLevelWindows() const = 0;
    // Every descendant of the window (children, their children, ...), each child
    // before its own descendants, siblings front to back.
    virtual std::vector<WindowHandle> descendants(WindowHandle parent) const = 0;

    // Whether the handle names an existing window.
    virtual bool isWindow(WindowHandle window) const = 0;
    // The window's own visible flag (not whether anything covers it).
    virtual bool isVisible(WindowHandle window) const = 0;
    // The window's style has the minimised bit.
    virtual bool isMinimized(WindowHandle window) const = 0;
    // Empty for an unknown window.
    virtual std::string className(WindowHandle window) const = 0;
    virtual std::string windowTitle(WindowHandle window) const = 0;
    // The parent of a child window; 0 for a top-level window or an unknown one.
    virtual WindowHandle parentWindow(WindowHandle window) const = 0;

    // The deepest visible window under a screen point: a child where one covers the
    // point, else the top-level window; the desktop window where no window is.
    virtual WindowHandle windowFromPoint(Point screen) const = 0;

    // The window that receives the keyboard; 0 when none.
    virtual WindowHandle foregroundWindow() const = 0;
    // Asks for the window to become the foreground window (and come to the front).
    virtual bool setForegroundWindow(WindowHandle window) = 0;

    // Gives the window's outer rectangle the size, keeping its position and its place
    // in the z-order.
    virtual bool resizeWindow(WindowHandle window, int32_t width, int32_t height) = 0;

    // How many screen pixels the display the window is on gives one page pixel, in
    // percent (125 on a display scaled to 125 %); 100 when the platform does not say.
    virtual int32_t displayScalePercent(WindowHandle) const { return 100; }

    // Whether the program sees only some of the desktop's windows: an X11 client in a
    // Wayland session sees the windows of other X11 clients and none else.
    virtual bool seesOnlyX11Windows() const { return false; }
};

// The first top-level window, front to back, whose class name and title are exactly
// the given ones; 0 when there is none.
WindowHandle FindTopLevelWindow(Desktop& desktop, std::string_view className, std::string_view title);

// The desktop the program works on. Until one is set, a desktop without windows
// whose captures are empty.
Desktop& CurrentDesktop();
void SetCurrentDesktop(Desktop* desktop);

}  // namespace zandrel::platform
