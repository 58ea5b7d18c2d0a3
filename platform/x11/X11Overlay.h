// A window of a test harness's own over a rectangle of the screen, as another program's
// window over the game would stand there: left alone by any window manager
// (override-redirect), raised over every other window whenever it is polled, showing
// what the screen showed there when it was made (or a plain grey), and recording the
// button presses it receives. The live runs cover the browser with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/Geometry.h"

namespace zandrel::platform {

class X11Overlay {
public:
    struct Press {
        Point screen;
        unsigned button = 0;  // the X button number
    };

    // Opens a connection of its own to the display (DISPLAY's when the name is empty)
    // and maps the window over the rectangle (screen coordinates, right and bottom one
    // past). Check isOpen().
    X11Overlay(const Rect& screen, bool snapshot, const std::string& displayName = {});
    ~X11Overlay();
    X11Overlay(const X11Overlay&) = delete;
    X11Overlay& operator=(const X11Overlay&) = delete;

    bool isOpen() const;
    WindowHandle handle() const;
    // Raises the window over the others again and returns the presses it received
    // since the last call.
    std::vector<Press> poll();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zandrel::platform
