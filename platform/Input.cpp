#include "platform/Input.h"

namespace zandrel::platform {

namespace {

class NoInput final : public Input {
public:
    void sendInput(const InputRecord&) override {}
    Point cursorPosition() const override { return {}; }
    uint16_t asyncKeyState(uint16_t) const override { return 0; }
    ScreenSize primaryScreenSize() const override { return {}; }
    bool buttonsSwapped() const override { return false; }
};

NoInput noInput;
Input* current = nullptr;

}  // namespace

Input& CurrentInput() { return current ? *current : noInput; }

void SetCurrentInput(Input* input) { current = input; }

}  // namespace zandrel::platform
