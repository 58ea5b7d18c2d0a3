// Synthetic mouse clicks and key chords through the desktop's input queue, the state
// of the user's primary button, and waits that keep the user interface responsive.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Desktop.h"
#include "platform/Geometry.h"
#include "platform/Input.h"

namespace zandrel {

using platform::MouseButton;
using platform::WindowHandle;

// One pointer move to the desktop point.
void moveMouseTo(int32_t x, int32_t y);

// Asked with the desktop point once the pointer is there, right before the button goes
// down: false keeps the button up.
using PressCheck = std::function<bool(Point screen)>;

// Moves the pointer `pixels` up from where it is, no further than the top of the
// monitor it is on.
void liftPointer(int32_t pixels);

// Clicks a pseudo-random point of the rectangle (window coordinates, the point in
// [x1, x2 - 1] x [y1, y2 - 1]; the corner (x1, y1) along an axis of no extent) with
// the button held 8 to 15 ms. With `restore`, waits afterMs and puts the pointer back
// where it was, on the monitor it was on, also after a press the check refused. False,
// with nothing sent, when the window no longer exists; false, with no button sent, when
// `mayPress` refused the press.
bool clickInRect(WindowHandle window, int32_t x1, int32_t y1, int32_t x2, int32_t y2, MouseButton button,
                 bool restore, uint32_t afterMs, uint32_t beforeMs, const PressCheck& mayPress = {});

// The browser's zoom reset: Ctrl down, 0 down, 0 up, Ctrl up.
void sendZoomResetKeys();

// Steps the browser's zoom: each step one chord of Ctrl with "=+" (positive steps) or
// "-" (negative ones), pressed and released as the reset's are.
void sendZoomStepKeys(int32_t steps);

// The user holds the primary mouse button (whichever physical button plays it).
bool isPrimaryButtonDown();

// Dispatches every pending message of the user-interface thread.
void pumpMessages();

// Waits the milliseconds while pumping messages, correct across the wrap of the
// 32-bit tick; 0 returns at once.
void waitPumping(uint32_t milliseconds);

}  // namespace zandrel
