// Synthetic input and the pointer in the program's terms: pointer moves to points of
// the desktop, presses and releases of the mouse buttons and of the few keys the
// program sends, what the user holds, and where the monitors are.
//
// Points are desktop pixels: the primary monitor's top-left corner is (0, 0) where the
// system has one (monitors left of or above it have negative coordinates); on X11 they
// are the root window's.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"

namespace zandrel::platform {

// A mouse button by its role. Which physical button plays the primary role is the
// user's setting (swapped for a left hand); the backends honour it.
enum class MouseButton { Primary, Secondary, Middle };

// The keys the program sends: Ctrl, the main keyboard's digits, and the "=+" and "-"
// keys that browsers take for zooming in and out.
enum class Key { Control, Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Plus, Minus };

constexpr Key AllKeys[] = {Key::Control, Key::Digit0, Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5,
                           Key::Digit6,  Key::Digit7, Key::Digit8, Key::Digit9, Key::Plus,   Key::Minus};

enum class Press { Down, Up };

class Input {
public:
    virtual ~Input() = default;

    // Puts the pointer on the desktop point; a point on no monitor is brought to the
    // nearest edge, as the system does for a hand on the mouse.
    virtual void movePointerTo(Point screen) = 0;
    // Presses or releases the button where the pointer is.
    virtual void sendButton(MouseButton button, Press press) = 0;
    // Presses or releases the key; the window that has the keyboard gets it.
    virtual void sendKey(Key key, Press press) = 0;

    // The pointer's position.
    virtual Point cursorPosition() const = 0;
    // The button or key is held now (by the user or by input sent before).
    virtual bool isButtonDown(MouseButton button) const = 0;
    virtual bool isKeyDown(Key key) const = 0;

    // The smallest rectangle around every monitor (both corners inside).
    virtual Rect virtualDesktop() const = 0;
    // The monitor that holds the point, or the one nearest to it (both corners inside).
    virtual Rect monitorAt(Point screen) const = 0;
};

// The input queue the program uses. Until one is set, one that goes nowhere.
Input& CurrentInput();
void SetCurrentInput(Input* input);

}  // namespace zandrel::platform
