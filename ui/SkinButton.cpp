/*
 * Keeps a button's hover state and picks its face. The handlers update the hover flag and return
 * what the window must do: capture, release or redraw. draw copies the face that follows from the
 * pressed, hover and enabled flags.
 */
#include "ui/SkinButton.h"

#include "ui/Blit.h"

namespace zandrel {

// The order of the tests makes a disabled button under the pointer show its hover face, not its
// disabled one.
ButtonFace ChooseFace(bool pressed, bool hover, bool disabled) {
    if (pressed) return ButtonFace::Pressed;
    if (hover) return ButtonFace::Hover;
    if (disabled) return ButtonFace::Disabled;
    return ButtonFace::Normal;
}

ButtonRequests SkinButton::loadFaces(const FaceIds& faces) {
    ids_ = faces;
    faces_[size_t(ButtonFace::Normal)] = LoadUiBitmap(faces.normal);
    faces_[size_t(ButtonFace::Hover)] = LoadUiBitmap(faces.hover);
    faces_[size_t(ButtonFace::Pressed)] = LoadUiBitmap(faces.pressed);
    faces_[size_t(ButtonFace::Disabled)] = LoadUiBitmap(faces.disabled);
    hover_ = false;
    return ButtonRequests{.releaseCapture = true, .invalidate = true};
}

ButtonRequests SkinButton::onMouseMove(const MouseMove& move) {
    // Dragging in from elsewhere with the button held does not light the button.
    if (move.leftButtonDown && !hover_) return {};
    // Hover starts only while the button does not yet hold the capture. Capture is then asked for,
    // so that later moves outside still reach this handler.
    if (!move.holdsCapture && move.appActive && move.hasParent) {
        hover_ = true;
        return ButtonRequests{.captureMouse = true, .invalidate = true};
    }
    // While the capture is held, moves over this button or over nothing change nothing. Only a
    // move over another window ends hover.
    if (move.under != MouseMove::Under::OtherWindow) return {};
    ButtonRequests r;
    if (hover_) {
        hover_ = false;
        r.invalidate = true;
    }
    // While the left button is down, the capture is kept even though hover ends.
    if (!move.leftButtonDown) r.releaseCapture = true;
    return r;
}

ButtonRequests SkinButton::onFocusLost() {
    hover_ = false;
    return ButtonRequests{.invalidate = true};
}

ButtonRequests SkinButton::onCaptureLost() {
    // Without hover nothing is requested, not even a redraw.
    if (!hover_) return {};
    hover_ = false;
    return ButtonRequests{.releaseCapture = true, .invalidate = true};
}

int32_t SkinButton::faceId() const {
    switch (face()) {
    case ButtonFace::Pressed: return ids_.pressed;
    case ButtonFace::Hover: return ids_.hover;
    case ButtonFace::Disabled: return ids_.disabled;
    case ButtonFace::Normal: break;
    }
    return ids_.normal;
}

void SkinButton::draw(Picture& client) const {
    // The copy has the client's size and starts at the face's top-left corner, so a face of
    // another size is cut or left short, never scaled.
    CopyBlock(client, Point{0, 0}, faces_[size_t(face())], Point{0, 0}, client.width(), client.height());
}

}  // namespace zandrel
