// The wlroots compositors' virtual pointer: pointer moves and button presses the
// compositor treats as a pointing device's, for compositors without a remote-desktop
// portal (sway and the other wlroots desktops have none).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zandrel::platform {

class VirtualPointer {
public:
    // Connects to the compositor WAYLAND_DISPLAY names and makes a pointer on the first
    // output (on the whole desktop where the compositor cannot tie it to one). Check
    // problem(): empty when the pointer can be used.
    VirtualPointer();
    ~VirtualPointer();
    VirtualPointer(const VirtualPointer&) = delete;
    VirtualPointer& operator=(const VirtualPointer&) = delete;

    const std::string& problem() const;

    // Puts the pointer at (x, y) of an area of the given extent that covers the output.
    bool moveTo(uint32_t x, uint32_t y, uint32_t xExtent, uint32_t yExtent);
    // Presses or releases a button by its input-event code (0x110 the left one).
    bool button(uint32_t code, bool pressed);

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace zandrel::platform
