/*
 * Turns the program's buttons, keys and normalised moves into SendInput records. Physical() swaps
 * Primary and Secondary when the buttons are swapped, so a swapped Primary becomes the right
 * button: VK_RBUTTON, or MOUSEEVENTF_RIGHTDOWN for a press.
 */
#include "platform/win32/InputRecords.h"

namespace zandrel::platform {

namespace {

// The physical button of the role; the middle button has no other.
MouseButton Physical(MouseButton button, bool swapped) {
    if (!swapped || button == MouseButton::Middle) return button;
    return button == MouseButton::Primary ? MouseButton::Secondary : MouseButton::Primary;
}

}  // namespace

WORD ButtonVirtualKey(MouseButton button, bool swapped) {
    switch (Physical(button, swapped)) {
    case MouseButton::Primary: return VK_LBUTTON;
    case MouseButton::Secondary: return VK_RBUTTON;
    case MouseButton::Middle: return VK_MBUTTON;
    }
    // Reached only for a value outside the enum's three buttons.
    return VK_LBUTTON;
}

WORD KeyVirtualKey(Key key) {
    // Digit keys' virtual keys are their characters: Key::Digit3 gives '0' + 3, the key '3'.
    if (key >= Key::Digit0 && key <= Key::Digit9) return WORD('0' + (int(key) - int(Key::Digit0)));
    switch (key) {
    case Key::Control: return VK_CONTROL;
    case Key::Plus: return VK_OEM_PLUS;  // the main keyboard's "=+"
    case Key::Minus: return VK_OEM_MINUS;
    // Keys with no mapping give 0.
    default: return 0;
    }
}

INPUT MoveRecord(NormalizedPoint to) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = to.x;
    input.mi.dy = to.y;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    return input;
}

INPUT ButtonRecord(MouseButton button, Press press, bool swapped) {
    const bool down = press == Press::Down;
    INPUT input{};
    input.type = INPUT_MOUSE;
    switch (Physical(button, swapped)) {
    // dx and dy stay 0 and no move flag is set, so the press happens where the pointer already is.
    case MouseButton::Primary: input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP; break;
    case MouseButton::Secondary: input.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP; break;
    case MouseButton::Middle: input.mi.dwFlags = down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP; break;
    }
    return input;
}

INPUT KeyRecord(Key key, Press press) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = KeyVirtualKey(key);
    // A press carries no flag; only a release sets KEYEVENTF_KEYUP.
    input.ki.dwFlags = press == Press::Up ? KEYEVENTF_KEYUP : 0;
    return input;
}

}  // namespace zandrel::platform
