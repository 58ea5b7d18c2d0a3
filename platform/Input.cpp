/*
 * Keeps the process-wide Input as a pointer that SetCurrentInput sets and this file never deletes;
 * while it is null, CurrentInput returns a NoInput that does nothing, so callers always get an
 * object.
 */
#include "platform/Input.h"

namespace zandrel::platform {

namespace {

class NoInput final : public Input {
public:
    void movePointerTo(Point) override {}
    void sendButton(MouseButton, Press) override {}
    void sendKey(Key, Press) override {}
    Point cursorPosition() const override { return {}; }
    bool isButtonDown(MouseButton) const override { return false; }
    bool isKeyDown(Key) const override { return false; }
    // {0, 0, -1, -1} has right < left, so it is the empty rectangle: no monitor.
    Rect virtualDesktop() const override { return Rect{0, 0, -1, -1}; }
    Rect monitorAt(Point) const override { return Rect{0, 0, -1, -1}; }
};

NoInput noInput;
Input* current = nullptr;

}  // namespace

Input& CurrentInput() { return current ? *current : noInput; }

void SetCurrentInput(Input* input) { current = input; }

}  // namespace zandrel::platform
