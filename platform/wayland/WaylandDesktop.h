// The desktop of a Wayland session, as far as a Wayland client may see and touch it.
//
// A client learns nothing about other clients' windows. The program sees the monitor
// the player shares once through the screen-cast portal (a PipeWire stream; the
// portal's restore token brings the same choice back at the next start) and stands
// that monitor in for the browser's window: one top-level window covering it, in
// whose picture the page of the game is found by what it shows. Coordinates are the
// stream's pixels, the monitor's top-left corner at (0, 0).
//
// Input goes through the compositor's virtual pointer (wlroots) in the same
// coordinates. Where the compositor offers none, the desktop still captures and
// canClick() says that nothing can be clicked; keys are not sent (no browser zoom is
// reset here, since the monitor bears no browser's name).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/Input.h"

namespace zandrel::platform {

class WaylandDesktop final : public Desktop, public Input {
public:
    // Asks the portal for the monitor (restoring the token's choice when it is still
    // good) and waits a little for its first frame (a still screen sends none until it
    // changes; captures read black until then). Check problem(): empty when open.
    explicit WaylandDesktop(const std::string& restoreToken, uint32_t timeoutMs = 120'000);
    ~WaylandDesktop() override;
    WaylandDesktop(const WaylandDesktop&) = delete;
    WaylandDesktop& operator=(const WaylandDesktop&) = delete;

    bool isOpen() const;
    const std::string& problem() const;
    // The token that restores the player's choice at the next start; empty when the
    // portal keeps none.
    const std::string& restoreToken() const;
    // Whether input reaches the compositor; why not in inputProblem().
    bool canClick() const;
    const std::string& inputProblem() const;

    // The window that stands for the shared monitor.
    static constexpr WindowHandle MonitorWindow = 2;
    // Not "Zandrel...": the program's own windows are never candidates for the game.
    static constexpr const char* MonitorClass = "Shared-monitor";
    static constexpr const char* MonitorTitle = "Shared monitor";

    // Desktop
    WindowSystem windowSystem() const override { return WindowSystem::Wayland; }
    WindowHandle desktopWindow() const override { return 1; }
    bool windowRect(WindowHandle window, Rect& out) const override;
    Picture captureArea(WindowHandle window, const Rect& area) override;
    void drawFrame(WindowHandle, const Rect&, ColorRef) override {}
    std::vector<WindowHandle> topLevelWindows() const override;
    std::vector<WindowHandle> descendants(WindowHandle) const override { return {}; }
    bool isWindow(WindowHandle window) const override;
    bool isVisible(WindowHandle window) const override { return isWindow(window); }
    bool isMinimized(WindowHandle) const override { return false; }
    std::string className(WindowHandle window) const override;
    std::string windowTitle(WindowHandle window) const override;
    WindowHandle parentWindow(WindowHandle) const override { return 0; }
    WindowHandle windowFromPoint(Point screen) const override;
    WindowHandle foregroundWindow() const override { return MonitorWindow; }
    bool setForegroundWindow(WindowHandle window) override { return window == MonitorWindow; }
    bool resizeWindow(WindowHandle, int32_t, int32_t) override { return false; }
    // The stream's pixels per logical pixel of the monitor, in percent.
    int32_t displayScalePercent(WindowHandle window) const override;

    // Input
    void movePointerTo(Point screen) override;
    void sendButton(MouseButton button, Press press) override;
    void sendKey(Key, Press) override {}
    Point cursorPosition() const override;
    bool isButtonDown(MouseButton button) const override;
    bool isKeyDown(Key) const override { return false; }
    Rect virtualDesktop() const override;
    Rect monitorAt(Point screen) const override;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The percentage a stream of streamWidth pixels gives a monitor logicalWidth wide;
// 100 when either is unknown.
int32_t StreamScalePercent(int64_t streamWidth, int64_t logicalWidth);

}  // namespace zandrel::platform
