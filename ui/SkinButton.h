// A push button drawn as one of four pictures: pressed, hover (the pointer is over
// it), disabled and normal. This is the button's portable part: the face it shows and
// the hover state that follows the pointer. The window (capture, cursor, the owner
// draw call) belongs to a backend, which carries out what the handlers request.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Picture.h"
#include "ui/UiArt.h"

namespace zandrel {

enum class ButtonFace { Normal, Hover, Pressed, Disabled };

// The pressed face while the button is pressed; else the hover face while the pointer
// is over it; else the disabled face while it is disabled; else the normal face.
ButtonFace ChooseFace(bool pressed, bool hover, bool disabled);

// What a handler asks the button's window to do.
struct ButtonRequests {
    bool captureMouse = false;
    bool releaseCapture = false;
    bool invalidate = false;
    friend bool operator==(const ButtonRequests&, const ButtonRequests&) = default;
};

// The circumstances of a pointer move over the button, as the backend sees them.
struct MouseMove {
    enum class Under { Nothing, ThisButton, OtherWindow };
    bool leftButtonDown = false;
    bool holdsCapture = false;  // the button holds the mouse capture
    bool appActive = true;      // the application has an active window
    bool hasParent = true;
    Under under = Under::ThisButton;  // the window under the pointer
};

class SkinButton {
public:
    SkinButton() = default;
    virtual ~SkinButton() = default;
    SkinButton(const SkinButton&) = delete;
    SkinButton& operator=(const SkinButton&) = delete;

    // Replaces the four faces by the program's pictures with these ids and clears the
    // hover flag; asks for the capture to be released and the button redrawn. A face
    // the program lacks stays empty (the button then shows black).
    ButtonRequests loadFaces(const FaceIds& faces);
    const FaceIds& faceIds() const { return ids_; }

    // The pointer moved: hover starts on the first move over the button (which then
    // captures the mouse to see it leave) and ends when the pointer is over another
    // window.
    ButtonRequests onMouseMove(const MouseMove& move);
    // Focus went elsewhere: no hover.
    ButtonRequests onFocusLost();
    // Another window took the mouse capture: the button can no longer see the pointer
    // leave, so it stops hovering.
    ButtonRequests onCaptureLost();

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    void setPressed(bool pressed) { pressed_ = pressed; }
    bool pressed() const { return pressed_; }
    bool hovering() const { return hover_; }

    ButtonFace face() const { return ChooseFace(pressed_, hover_, !enabled_); }
    int32_t faceId() const;
    // Owner draw: copies the chosen face to the button's whole client area, unstretched.
    void draw(Picture& client) const;

private:
    FaceIds ids_{0, 0, 0, 0};
    std::array<Picture, 4> faces_;  // in ButtonFace order
    bool enabled_ = true;
    bool pressed_ = false;
    bool hover_ = false;
};

}  // namespace zandrel
