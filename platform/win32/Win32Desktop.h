// The desktop of Windows: its windows, the pixels of its screen and synthetic input.
//
// Windows are named by their window handles. Top-level windows come front to back as
// the system enumerates them; descendants each before its own children, siblings
// front to back. Class names and titles are read in the ANSI code page. A window's
// outer rectangle is the one the system reports, frame and caption included.
//
// Captures read the screen, so whatever covers a window is captured with it, and
// parts outside the virtual screen read black; no picture when the system refuses to
// copy the screen. Input goes through the system's input
// queue (SendInput): pointer moves as absolute moves over the virtual desktop, so that
// monitors left of or above the primary one are reached too, and buttons by the
// physical button that plays their role under the user's swapped-buttons setting.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/Input.h"

namespace zandrel::platform {

// The display scale of a dots-per-inch figure, 96 dpi being 100 %; 100 for a figure
// of 0 or below (the system did not say).
int32_t DisplayScaleFromDpi(int32_t dpi);

class DibFrames;

class Win32Desktop final : public Desktop, public Input {
public:
    Win32Desktop();
    ~Win32Desktop() override;
    Win32Desktop(const Win32Desktop&) = delete;
    Win32Desktop& operator=(const Win32Desktop&) = delete;

    // Desktop
    WindowHandle desktopWindow() const override;
    bool windowRect(WindowHandle window, Rect& out) const override;
    Picture captureArea(WindowHandle window, const Rect& area) override;
    void drawFrame(WindowHandle window, const Rect& frame, ColorRef pen) override;
    std::vector<WindowHandle> topLevelWindows() const override;
    std::vector<WindowHandle> descendants(WindowHandle parent) const override;
    bool isWindow(WindowHandle window) const override;
    // The window's visible style bit, and its ancestors' for a child window (a child
    // of a hidden window is not shown).
    bool isVisible(WindowHandle window) const override;
    bool isMinimized(WindowHandle window) const override;
    std::string className(WindowHandle window) const override;
    std::string windowTitle(WindowHandle window) const override;
    WindowHandle parentWindow(WindowHandle window) const override;
    WindowHandle windowFromPoint(Point screen) const override;
    WindowHandle foregroundWindow() const override;
    bool setForegroundWindow(WindowHandle window) override;
    bool resizeWindow(WindowHandle window, int32_t width, int32_t height) override;
    // The dpi of the window's monitor where the system says it per window (Windows 10
    // 1607 and later), else the screen's; as the system reports it to this program,
    // whose own awareness of scaling decides whether it sees the real figure.
    int32_t displayScalePercent(WindowHandle window) const override;

    // Input
    void movePointerTo(Point screen) override;
    void sendButton(MouseButton button, Press press) override;
    void sendKey(Key key, Press press) override;
    Point cursorPosition() const override;
    bool isButtonDown(MouseButton button) const override;
    bool isKeyDown(Key key) const override;
    Rect virtualDesktop() const override;
    Rect monitorAt(Point screen) const override;

private:
    std::shared_ptr<DibFrames> frames_;  // what window-sized captures are read into
};

}  // namespace zandrel::platform
