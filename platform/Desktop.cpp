/*
 * Supplies the desktop the program works on: a settable pointer that falls back to a built-in
 * desktop with no windows. It also searches the top-level windows by exact class name and title.
 */
#include "platform/Desktop.h"

namespace zandrel::platform {

namespace {

class NoDesktop final : public Desktop {
public:
    WindowHandle desktopWindow() const override { return 1; }
    bool windowRect(WindowHandle, Rect&) const override { return false; }
    Picture captureArea(WindowHandle, const Rect&) override { return Picture(); }
    void drawFrame(WindowHandle, const Rect&, ColorRef) override {}
    std::vector<WindowHandle> topLevelWindows() const override { return {}; }
    std::vector<WindowHandle> descendants(WindowHandle) const override { return {}; }
    bool isWindow(WindowHandle) const override { return false; }
    bool isVisible(WindowHandle) const override { return false; }
    bool isMinimized(WindowHandle) const override { return false; }
    std::string className(WindowHandle) const override { return {}; }
    std::string windowTitle(WindowHandle) const override { return {}; }
    WindowHandle parentWindow(WindowHandle) const override { return 0; }
    // Every point lies over window 1, the handle desktopWindow gives, yet isWindow reports it
    // unknown like every other handle.
    WindowHandle windowFromPoint(Point) const override { return 1; }
    WindowHandle foregroundWindow() const override { return 0; }
    bool setForegroundWindow(WindowHandle) override { return false; }
    bool resizeWindow(WindowHandle, int32_t, int32_t) override { return false; }
};

NoDesktop noDesktop;
Desktop* current = nullptr;

}  // namespace

WindowHandle FindTopLevelWindow(Desktop& desktop, std::string_view className, std::string_view title) {
    for (WindowHandle w : desktop.topLevelWindows())
        if (desktop.className(w) == className && desktop.windowTitle(w) == title) return w;
    return 0;
}

Desktop& CurrentDesktop() { return current ? *current : noDesktop; }

// The pointer is not owned, so it must outlive its use; null returns to the empty desktop.
void SetCurrentDesktop(Desktop* desktop) { current = desktop; }

}  // namespace zandrel::platform
