// The desktop as the game model sees it: windows with rectangles, the pixels they
// show, and outlines drawn over them. Backends: the simulated desktop (tests, tools),
// Win32 and X11.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace zandrel::platform {

// An opaque window identity; 0 is no window.
using WindowHandle = uint64_t;

class Desktop {
public:
    virtual ~Desktop() = default;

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
};

// The desktop the program works on. Until one is set, a desktop without windows
// whose captures are empty.
Desktop& CurrentDesktop();
void SetCurrentDesktop(Desktop* desktop);

}  // namespace zandrel::platform
