// A deterministic desktop for tests and tools: a screen of a given size and colour,
// windows stacked in z-order, each showing a picture, child windows inside them, a
// foreground window, a virtual clock that only sleeping moves, a message queue of
// posted handlers and window timers, and synthetic input that is recorded and
// delivered to the window under the pointer (mouse buttons) or to the foreground
// window (keys).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Input.h"
#include "platform/MessagePump.h"
#include "platform/sim/SimTimers.h"

namespace zandrel::platform {

class SimDesktop : public Desktop, public Input, public Clock, public MessagePump {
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

    // One call of the input interface, as the program made it.
    struct InputEvent {
        enum class Kind { Move, Button, Key };
        Kind kind = Kind::Move;
        Point to;                                   // a move's point, as asked
        MouseButton button = MouseButton::Primary;  // a button's
        Key key = Key::Control;                     // a key's
        Press press = Press::Down;                  // a button's or key's

        static InputEvent move(Point to) { return InputEvent{Kind::Move, to}; }
        static InputEvent ofButton(MouseButton b, Press p) { return InputEvent{Kind::Button, {}, b, Key::Control, p}; }
        static InputEvent ofKey(Key k, Press p) { return InputEvent{Kind::Key, {}, MouseButton::Primary, k, p}; }
        bool isButton(MouseButton b, Press p) const { return kind == Kind::Button && button == b && press == p; }
        friend bool operator==(const InputEvent&, const InputEvent&) = default;
    };

    // An input event as it was sent, with the tick at which it was sent.
    struct SentInput {
        uint32_t tick = 0;
        InputEvent event;
    };

    // A button or key event as a window received it.
    struct Delivery {
        uint32_t tick = 0;
        WindowHandle window = 0;  // under the pointer (buttons) or in the foreground (keys)
        Point screen;             // the pointer's position
        InputEvent event;
    };

    struct Resize {
        WindowHandle window = 0;
        int32_t width = 0;
        int32_t height = 0;
    };

    static constexpr WindowHandle DesktopHandle = 1;

    SimDesktop(int32_t screenWidth, int32_t screenHeight, ColorRef background = Rgb(58, 110, 165));
    ~SimDesktop() override;

    // Makes this desktop the program's desktop, input queue, clock, message queue and
    // timer host; the destructor undoes whichever of these still point here.
    void makeCurrent();

    // Adds a top-level window on top of all others; returns its handle.
    WindowHandle addWindow(Rect outer, Picture content, std::string className = {}, std::string title = {});
    // Adds a child window (rectangle in screen coordinates) in front of its siblings.
    WindowHandle addChildWindow(WindowHandle parent, Rect outer, std::string className = {}, std::string title = {});
    void removeWindow(WindowHandle handle);  // with its descendants
    Window* window(WindowHandle handle);
    const std::vector<Window>& windows() const { return windows_; }  // top first
    void moveWindow(WindowHandle handle, Rect outer);
    void raise(WindowHandle handle);

    int32_t screenWidth() const { return screenWidth_; }
    int32_t screenHeight() const { return screenHeight_; }
    const std::vector<Frame>& frames() const { return frames_; }
    void clearFrames() { frames_.clear(); }

    // Faults for tests: called before every capture with the window and the area;
    // it may move, resize or remove windows first, and false makes the capture fail
    // (no picture). No hook: every capture runs.
    using CaptureHook = std::function<bool(WindowHandle window, const Rect& area)>;
    void setCaptureHook(CaptureHook hook) { captureHook_ = std::move(hook); }

    // Desktop
    WindowSystem windowSystem() const override { return windowSystem_; }
    // Whose window names the simulated windows follow (Win32 unless told).
    void setWindowSystem(WindowSystem system) { windowSystem_ = system; }
    WindowHandle desktopWindow() const override { return DesktopHandle; }
    bool windowRect(WindowHandle window, Rect& out) const override;
    Picture captureArea(WindowHandle window, const Rect& area) override;
    void drawFrame(WindowHandle window, const Rect& frame, ColorRef pen) override;
    std::vector<WindowHandle> topLevelWindows() const override;
    std::vector<WindowHandle> descendants(WindowHandle parent) const override;
    bool isWindow(WindowHandle window) const override;
    bool isVisible(WindowHandle window) const override;
    bool isMinimized(WindowHandle window) const override;
    std::string className(WindowHandle window) const override;
    std::string windowTitle(WindowHandle window) const override;
    WindowHandle parentWindow(WindowHandle window) const override;
    WindowHandle windowFromPoint(Point screen) const override;
    WindowHandle foregroundWindow() const override { return foreground_; }
    bool setForegroundWindow(WindowHandle window) override;
    // Descendants keep their distances to the window's left, top, right and bottom
    // edges, as a browser's page area does.
    bool resizeWindow(WindowHandle window, int32_t width, int32_t height) override;
    const std::vector<Resize>& resizes() const { return resizes_; }
    int32_t displayScalePercent(WindowHandle) const override { return scalePercent_; }
    void setDisplayScalePercent(int32_t percent) { scalePercent_ = percent; }
    bool seesOnlyX11Windows() const override { return onlyX11_; }
    void setSeesOnlyX11Windows(bool only) { onlyX11_ = only; }

    // Input. The pointer goes where it is sent, kept on the monitor nearest to that
    // point; buttons act where it is.
    void movePointerTo(Point screen) override;
    void sendButton(MouseButton button, Press press) override;
    void sendKey(Key key, Press press) override;
    Point cursorPosition() const override { return cursor_; }
    bool isButtonDown(MouseButton button) const override;
    bool isKeyDown(Key key) const override;
    Rect virtualDesktop() const override;
    Rect monitorAt(Point screen) const override;
    // The monitors, in screen coordinates (both corners inside); one covering the
    // screen unless told.
    void setMonitors(std::vector<Rect> monitors) { monitors_ = std::move(monitors); }
    void setCursor(Point screen) { cursor_ = screen; }
    // The user's own hand on a button or key.
    void setButtonDown(MouseButton button, bool down) { buttons_[button] = down; }
    void setKeyDown(Key key, bool down) { keys_[key] = down; }
    const std::vector<SentInput>& inputs() const { return inputs_; }
    const std::vector<Delivery>& deliveries() const { return deliveries_; }
    void clearInputs();
    // Called with every delivery as it happens, as a window would receive it; a
    // simulated program may change what it shows at once.
    void setDeliveryObserver(std::function<void(const Delivery&)> observer) { observer_ = std::move(observer); }

    // Clock: only sleep moves it.
    uint32_t tickCount() const override { return tick_; }
    void sleep(uint32_t milliseconds) override;
    void setTick(uint32_t tick) { tick_ = tick; }
    uint64_t sleptMilliseconds() const { return slept_; }
    // The local date and time moves with the virtual clock from the moment set here
    // (milliseconds since 1970-01-01 00:00; 0 until set).
    int64_t localTimeMilliseconds() const override { return localTimeBase_ + int64_t(slept_); }
    void setLocalTime(int64_t milliseconds) { localTimeBase_ = milliseconds - int64_t(slept_); }

    // Message queue: a posted handler runs when the queue is pumped at least
    // `delayMilliseconds` after posting; handlers run in posting order.
    void post(std::function<void()> handler, uint32_t delayMilliseconds = 0);
    // Posted handlers first, then a due timer tick.
    bool dispatchOne() override;
    size_t pendingMessages() const { return messages_.size(); }

    // Window timers on the virtual clock; their ticks run from dispatchOne.
    SimTimers& timers() { return timers_; }
    // Lets the virtual time pass: dispatches whatever is due, sleeps to the next due
    // handler or tick, and so on, until `milliseconds` have passed on the clock (more
    // when a handler slept past the end). Handlers and ticks due at the end run.
    void runFor(uint64_t milliseconds);

private:
    struct Message {
        uint32_t postedAt;
        uint32_t delay;
        std::function<void()> handler;
    };

    const Window* find(WindowHandle handle) const;
    // Records the event and hands it to the window and the observer.
    void deliver(WindowHandle window, const InputEvent& event);
    void collectChildren(WindowHandle parent, std::vector<WindowHandle>& out) const;

    WindowSystem windowSystem_ = WindowSystem::Win32;
    int32_t screenWidth_;
    int32_t screenHeight_;
    ColorRef background_;
    std::vector<Window> windows_;
    std::vector<Frame> frames_;
    std::vector<Resize> resizes_;
    WindowHandle nextHandle_ = 0x100;
    WindowHandle foreground_ = 0;
    int32_t scalePercent_ = 100;
    bool onlyX11_ = false;

    std::vector<Rect> monitors_;
    Point cursor_;
    std::map<MouseButton, bool> buttons_;
    std::map<Key, bool> keys_;
    std::vector<SentInput> inputs_;
    std::vector<Delivery> deliveries_;
    std::function<void(const Delivery&)> observer_;

    // Milliseconds until the next posted handler is due; false when none is posted.
    bool nextMessageDue(uint32_t& inMs) const;

    uint32_t tick_ = 0;
    uint64_t slept_ = 0;
    int64_t localTimeBase_ = 0;
    CaptureHook captureHook_;
    std::vector<Message> messages_;
    SimTimers timers_{*this};
};

}  // namespace zandrel::platform
