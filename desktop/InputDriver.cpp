#include "desktop/InputDriver.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/MessagePump.h"
#include "platform/MonitorLayout.h"
#include "platform/Random.h"

namespace zandrel {

namespace {

using namespace platform;

int32_t ClampToInt32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// A point along one side of the click rectangle: from + (random mod extent). A side
// of no extent has only its corner to click; a reversed side (to < from) is walked
// from `from` towards `to`, so the point stays between the two.
int32_t PointAlong(int32_t from, int32_t to, int32_t random) {
    const int64_t extent = int64_t(to) - from;
    if (extent == 0) return from;
    if (extent < 0) return ClampToInt32(from - random % -extent);
    return ClampToInt32(from + random % extent);
}

// A move to the point, kept on the monitor that holds `on`.
void MoveOnMonitorOf(Point on, Point to) {
    Input& input = CurrentInput();
    input.movePointerTo(KeptInside(to, input.monitorAt(on)));
}

void Chord(Key key) {
    Input& input = CurrentInput();
    input.sendKey(Key::Control, Press::Down);
    input.sendKey(key, Press::Down);
    input.sendKey(key, Press::Up);
    input.sendKey(Key::Control, Press::Up);
}

}  // namespace

void moveMouseTo(int32_t x, int32_t y) { CurrentInput().movePointerTo(Point{x, y}); }

void liftPointer(int32_t pixels) {
    const Point p = CurrentInput().cursorPosition();
    MoveOnMonitorOf(p, Point{p.x, ClampToInt32(int64_t(p.y) - pixels)});
}

bool clickInRect(WindowHandle window, int32_t x1, int32_t y1, int32_t x2, int32_t y2, MouseButton button,
                 bool restore, uint32_t afterMs, uint32_t beforeMs, const PressCheck& mayPress) {
    Input& input = CurrentInput();
    Desktop& desktop = CurrentDesktop();
    Clock& clock = CurrentClock();
    RandomSource& random = CurrentRandom();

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
            MoveOnMonitorOf(saved, saved);
        }
        return false;
    }

    input.sendButton(button, Press::Down);
    clock.sleep(uint32_t(8 + random.next() % 8));  // held 8 to 15 ms, as a hand does
    input.sendButton(button, Press::Up);

    if (restore) {
        clock.sleep(afterMs);
        MoveOnMonitorOf(saved, saved);
    }
    return true;
}

void sendZoomResetKeys() { Chord(Key::Digit0); }

void sendZoomStepKeys(int32_t steps) {
    const Key key = steps > 0 ? Key::Plus : Key::Minus;
    const int64_t count = steps < 0 ? -int64_t(steps) : int64_t(steps);
    for (int64_t i = 0; i < count; ++i) Chord(key);
}

bool isPrimaryButtonDown() { return CurrentInput().isButtonDown(MouseButton::Primary); }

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
