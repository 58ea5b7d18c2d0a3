#include "platform/Desktop.h"

namespace zandrel::platform {

namespace {

class NoDesktop final : public Desktop {
public:
    WindowHandle desktopWindow() const override { return 1; }
    bool windowRect(WindowHandle, Rect&) const override { return false; }
    Picture captureArea(WindowHandle, const Rect&) override { return Picture(); }
    void drawFrame(WindowHandle, const Rect&, ColorRef) override {}
};

NoDesktop noDesktop;
Desktop* current = nullptr;

}  // namespace

Desktop& CurrentDesktop() { return current ? *current : noDesktop; }

void SetCurrentDesktop(Desktop* desktop) { current = desktop; }

}  // namespace zandrel::platform
