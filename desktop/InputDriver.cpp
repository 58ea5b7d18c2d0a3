#include "desktop/InputDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/MessagePump.h"
#include "platform/Random.h"

namespace zandrel {

namespace {

using namespace platform;

// Truncation toward zero, limited to the 32-bit range (a degenerate screen size
// must not make the conversion undefined).
int32_t TruncateToInt32(double v) {
    if (std::isnan(v)) return 0;
    return int32_t(std::clamp(std::trunc(v), double(INT32_MIN), double(INT32_MAX)));
}

int32_t ClampToInt32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

void SendMouse(int32_t dx, int32_t dy, uint32_t flags) {
    InputRecord r;
    r.type = InputType::Mouse;
    r.mouse.dx = dx;
    r.mouse.dy = dy;
    r.mouse.flags = flags;
    CurrentInput().sendInput(r);
}

void SendKey(uint16_t virtualKey, uint32_t flags) {
    InputRecord r;
    r.type = InputType::Keyboard;
    r.keyboard.virtualKey = virtualKey;
    r.keyboard.flags = flags;
    CurrentInput().sendInput(r);
}

// A point along one side of the click rectangle: from + (random mod extent). A side
// of no extent has only its corner to click; a reversed side (to < from) is walked
// from `from` towards `to`, so the point stays between the two.
int32_t PointAlong(int32_t from, int32_t to, int32_t random) {
    const int64_t extent = int64_t(to) - from;
    if (extent == 0) return from;
    if (extent < 0) return ClampToInt32(from - random % -extent);
    return ClampToInt32(from + random % extent);
}

}  // namespace

void moveMouseTo(int32_t x, int32_t y) {
    const ScreenSize screen = CurrentInput().primaryScreenSize();
    const int32_t dx = TruncateToInt32((65535.0 / (double(screen.width) - 1)) * x);
    const int32_t dy = TruncateToInt32((65535.0 / (double(screen.height) - 1)) * y);
    SendMouse(dx, dy, mouse_flag::Move | mouse_flag::Absolute);
}

bool clickInRect(WindowHandle window, int32_t x1, int32_t y1, int32_t x2, int32_t y2, MouseButton button,
                 bool restore, uint32_t afterMs, uint32_t beforeMs, const PressCheck& mayPress) {
    Input& input = CurrentInput();
    Desktop& desktop = CurrentDesktop();
    Clock& clock = CurrentClock();
    RandomSource& random = CurrentRandom();

    if (button != MouseButton::Middle && input.buttonsSwapped())
        button = button == MouseButton::Primary ? MouseButton::Secondary : MouseButton::Primary;

    const int32_t r1 = random.next();
    const int32_t r2 = random.next();
    const int32_t x = PointAlong(x1, x2, r1);
    const int32_t y = PointAlong(y1, y2, r2);

    if (!desktop.isWindow(window)) return false;
    const Point saved = restore ? input.cursorPosition() : Point{};

    Rect r{};
    desktop.windowRect(window, r);
    const Point target{ClampToInt32(int64_t(r.left) + x), ClampToInt32(int64_t(r.top) + y)};
    moveMouseTo(target.x, target.y);
    clock.sleep(beforeMs);

    if (mayPress && !mayPress(target)) {
        if (restore) {
            clock.sleep(afterMs);
            moveMouseTo(saved.x, saved.y);
        }
        return false;
    }

    // The physical buttons: primary is left, secondary right.
    const uint32_t down = button == MouseButton::Primary     ? mouse_flag::LeftDown
                          : button == MouseButton::Secondary ? mouse_flag::RightDown
                                                             : mouse_flag::MiddleDown;
    const uint32_t up = button == MouseButton::Primary     ? mouse_flag::LeftUp
                        : button == MouseButton::Secondary ? mouse_flag::RightUp
                                                           : mouse_flag::MiddleUp;
    SendMouse(0, 0, down);
    clock.sleep(uint32_t(8 + random.next() % 8));  // held 8 to 15 ms, as a hand does
    SendMouse(0, 0, up);

    if (restore) {
        clock.sleep(afterMs);
        moveMouseTo(saved.x, saved.y);
    }
    return true;
}

void sendZoomResetKeys() {
    SendKey(virtual_key::Control, 0);
    SendKey(virtual_key::Digit0, 0);
    SendKey(virtual_key::Digit0, KeyUpFlag);
    SendKey(virtual_key::Control, KeyUpFlag);
}

void sendZoomStepKeys(int32_t steps) {
    const uint16_t key = steps > 0 ? virtual_key::Plus : virtual_key::Minus;
    for (int32_t i = 0; i < steps || i < -steps; ++i) {
        SendKey(virtual_key::Control, 0);
        SendKey(key, 0);
        SendKey(key, KeyUpFlag);
        SendKey(virtual_key::Control, KeyUpFlag);
    }
}

bool isPrimaryButtonDown() {
    Input& input = CurrentInput();
    const uint16_t key = input.buttonsSwapped() ? virtual_key::RightButton : virtual_key::LeftButton;
    return (input.asyncKeyState(key) & 0x8000) != 0;
}

void pumpMessages() {
    MessagePump& pump = CurrentMessagePump();
    while (pump.dispatchOne()) {
    }
}

void waitPumping(uint32_t milliseconds) {
    Clock& clock = CurrentClock();
    const uint32_t start = clock.tickCount();
    while (uint32_t(clock.tickCount() - start) < milliseconds) {
        pumpMessages();
        clock.sleep(1);
    }
}

}  // namespace zandrel
