// Synthetic input and the pointer: the records sent through the desktop's input queue,
// the state of the pointer and its buttons, and the screen metrics that scale
// absolute pointer moves.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"

namespace zandrel::platform {

enum class InputType : uint32_t { Mouse = 0, Keyboard = 1 };

// Mouse flags of an input record.
namespace mouse_flag {
constexpr uint32_t Move = 0x0001;
constexpr uint32_t LeftDown = 0x0002;
constexpr uint32_t LeftUp = 0x0004;
constexpr uint32_t RightDown = 0x0008;
constexpr uint32_t RightUp = 0x0010;
constexpr uint32_t MiddleDown = 0x0020;
constexpr uint32_t MiddleUp = 0x0040;
constexpr uint32_t Absolute = 0x8000;
}  // namespace mouse_flag

// Keyboard flag of an input record: the key is released (pressed without it).
constexpr uint32_t KeyUpFlag = 0x0002;

// Virtual-key codes used by the program.
namespace virtual_key {
constexpr uint16_t LeftButton = 0x01;
constexpr uint16_t RightButton = 0x02;
constexpr uint16_t Control = 0x11;
constexpr uint16_t Digit0 = 0x30;
// The main keyboard's "=+" and "-" keys, which browsers take for zooming in and out.
constexpr uint16_t Plus = 0xBB;
constexpr uint16_t Minus = 0xBD;
}  // namespace virtual_key

struct MouseInput {
    int32_t dx = 0;  // absolute moves: 0..65535 across the primary screen
    int32_t dy = 0;
    uint32_t mouseData = 0;
    uint32_t flags = 0;
    uint32_t time = 0;
    uint64_t extraInfo = 0;
    friend bool operator==(const MouseInput&, const MouseInput&) = default;
};

struct KeyboardInput {
    uint16_t virtualKey = 0;
    uint16_t scanCode = 0;
    uint32_t flags = 0;
    uint32_t time = 0;
    uint64_t extraInfo = 0;
    friend bool operator==(const KeyboardInput&, const KeyboardInput&) = default;
};

// One record of the input queue; `mouse` or `keyboard` is used as `type` says.
struct InputRecord {
    InputType type = InputType::Mouse;
    MouseInput mouse;
    KeyboardInput keyboard;
    friend bool operator==(const InputRecord&, const InputRecord&) = default;
};

struct ScreenSize {
    int32_t width = 0;
    int32_t height = 0;
};

class Input {
public:
    virtual ~Input() = default;

    // Puts one record into the input queue.
    virtual void sendInput(const InputRecord& record) = 0;
    // The pointer's position in screen coordinates.
    virtual Point cursorPosition() const = 0;
    // The asynchronous state of a key or button: the high bit (0x8000) is set while it
    // is down.
    virtual uint16_t asyncKeyState(uint16_t virtualKey) const = 0;
    // The primary screen's size in pixels.
    virtual ScreenSize primaryScreenSize() const = 0;
    // The user has swapped the primary and secondary mouse buttons.
    virtual bool buttonsSwapped() const = 0;
};

// The input queue the program uses. Until one is set, one that goes nowhere.
Input& CurrentInput();
void SetCurrentInput(Input* input);

}  // namespace zandrel::platform
