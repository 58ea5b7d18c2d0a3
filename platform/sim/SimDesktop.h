// A deterministic desktop for tests and tools: a screen of a given size and colour,
// windows stacked in z-order, each showing a picture, and a record of every outline
// drawn on it.
#pragma once

#include <string>
#include <vector>

#include "platform/Desktop.h"

namespace zandrel::platform {

class SimDesktop : public Desktop {
public:
    struct Window {
        WindowHandle handle = 0;
        Rect outer;  // screen coordinates, right and bottom one past the last pixel
        Picture content;  // what the window shows, its top-left at the window's corner
        std::string className;
        std::string title;
        bool visible = true;
        bool minimized = false;
        WindowHandle parent = 0;
    };

    struct Frame {
        WindowHandle window = 0;
        Rect rect;
        ColorRef pen = 0;
    };

    static constexpr WindowHandle DesktopHandle = 1;

    SimDesktop(int32_t screenWidth, int32_t screenHeight, ColorRef background = Rgb(58, 110, 165));

    // Adds a window on top of all others; returns its handle.
    WindowHandle addWindow(Rect outer, Picture content, std::string className = {}, std::string title = {});
    Window* window(WindowHandle handle);
    const std::vector<Window>& windows() const { return windows_; }  // top first
    void moveWindow(WindowHandle handle, Rect outer);
    void raise(WindowHandle handle);

    int32_t screenWidth() const { return screenWidth_; }
    int32_t screenHeight() const { return screenHeight_; }
    const std::vector<Frame>& frames() const { return frames_; }
    void clearFrames() { frames_.clear(); }

    WindowHandle desktopWindow() const override { return DesktopHandle; }
    bool windowRect(WindowHandle window, Rect& out) const override;
    Picture captureArea(WindowHandle window, const Rect& area) override;
    void drawFrame(WindowHandle window, const Rect& frame, ColorRef pen) override;

private:
    const Window* find(WindowHandle handle) const;

    int32_t screenWidth_;
    int32_t screenHeight_;
    ColorRef background_;
    std::vector<Window> windows_;
    std::vector<Frame> frames_;
    WindowHandle nextHandle_ = 0x100;
};

}  // namespace zandrel::platform
