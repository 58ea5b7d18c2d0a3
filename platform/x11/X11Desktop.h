// The desktop of an X11 display: its windows, their pixels and synthetic input.
//
// Windows are named by their X ids. The top-level windows are the client windows of
// the root's children (the window holding WM_STATE inside a window manager's frame,
// or the root's child itself when no window manager runs); their outer rectangle is
// the frame's, as a user sees the window. Class names come from WM_CLASS (its class
// part), titles from _NET_WM_NAME or WM_NAME, as UTF-8.
//
// Captures read the screen (the root window), so whatever covers a window is captured
// with it, and parts outside the screen read black. Input goes through XTest in root
// coordinates, a button by the physical button that the pointer mapping gives its role;
// the monitors are RandR's (the root as one where the server has no RandR 1.5).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Desktop.h"
#include "platform/Input.h"

namespace zandrel::platform {

// The display scale an X resource database text gives (its "Xft.dpi:" line, 96 dpi
// being 100 %); 100 without a readable line.
int32_t DisplayScaleFromResources(std::string_view resources);

// The physical button that the pointer mapping (mapping[i] the logical button of
// physical button i + 1) gives a logical button's role: the first that has it; the
// logical number itself past the end of the mapping; 0 when no button has it.
unsigned PhysicalButton(unsigned logical, std::span<const unsigned char> mapping);

class X11Desktop final : public Desktop, public Input {
public:
    // Opens the display (the DISPLAY variable's when the name is empty). Check
    // isOpen(): without a display the desktop has no windows and captures nothing.
    explicit X11Desktop(const std::string& displayName = {});
    ~X11Desktop() override;
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    bool isOpen() const;
    // A window manager has announced itself (_NET_SUPPORTING_WM_CHECK).
    bool hasWindowManager() const;

    // Desktop
    WindowSystem windowSystem() const override { return WindowSystem::X11; }
    WindowHandle desktopWindow() const override;
    bool windowRect(WindowHandle window, Rect& out) const override;
    Picture captureArea(WindowHandle window, const Rect& area) override;
    void drawFrame(WindowHandle window, const Rect& frame, ColorRef pen) override;
    std::vector<WindowHandle> topLevelWindows() const override;
    std::vector<WindowHandle> descendants(WindowHandle parent) const override;
    bool isWindow(WindowHandle window) const override;
    bool isVisible(WindowHandle window) const override;
    bool isMinimized(WindowHandle window) const override;
    std::string className(WindowHandle window) const override;
    // Names a window of this program's own (WM_CLASS, both parts); false when the
    // display is gone.
    bool setWindowClass(WindowHandle window, const std::string& name);
    std::string windowTitle(WindowHandle window) const override;
    WindowHandle parentWindow(WindowHandle window) const override;
    WindowHandle windowFromPoint(Point screen) const override;
    WindowHandle foregroundWindow() const override;
    bool setForegroundWindow(WindowHandle window) override;
    bool resizeWindow(WindowHandle window, int32_t width, int32_t height) override;
    // From the resource database's Xft.dpi (96 is 100 %), which desktops set for the
    // scale they draw at and browsers follow.
    int32_t displayScalePercent(WindowHandle window) const override;
    // In a Wayland session (WAYLAND_DISPLAY set), where this is an XWayland client.
    bool seesOnlyX11Windows() const override;

    // Input
    void movePointerTo(Point screen) override;
    void sendButton(MouseButton button, Press press) override;
    void sendKey(Key key, Press press) override;
    Point cursorPosition() const override;
    bool isButtonDown(MouseButton button) const override;
    bool isKeyDown(Key key) const override;
    // The root window's rectangle.
    Rect virtualDesktop() const override;
    Rect monitorAt(Point screen) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zandrel::platform
