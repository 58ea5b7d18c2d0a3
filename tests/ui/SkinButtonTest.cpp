// The skin button's face choice and its hover state.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "ui/SkinButton.h"
#include "ui/UiArt.h"

namespace zandrel {
namespace {

// Pressed overrides everything and hover overrides disabled, so a hovered disabled button shows
// Hover. Normal appears only when all three flags are false.
TEST(ChooseFace, PressedBeatsHoverBeatsDisabled) {
    struct Case {
        bool pressed, hover, disabled;
        ButtonFace face;
    } cases[] = {
        {false, false, false, ButtonFace::Normal},
        {false, false, true, ButtonFace::Disabled},
        {false, true, false, ButtonFace::Hover},
        {false, true, true, ButtonFace::Hover},  // hovering over a disabled button
        {true, false, false, ButtonFace::Pressed},
        {true, false, true, ButtonFace::Pressed},
        {true, true, false, ButtonFace::Pressed},
        {true, true, true, ButtonFace::Pressed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseFace(c.pressed, c.hover, c.disabled), c.face) << c.pressed << c.hover << c.disabled;
}

// Face ids for the Show Hint set: 147 normal, 148 hover, 149 pressed and 163 disabled. Drawing
// must copy that face bitmap exactly over the whole face size.
TEST(SkinButton, TheChosenFaceIsThePictureDrawn) {
    SkinButton button;
    button.loadFaces(ShowHintFaces);
    Picture client = Picture::create(FaceWidth, FaceHeight, 32);
    struct Case {
        bool enabled, pressed;
        bool hover;
        int32_t id;
    } cases[] = {{true, false, false, 147}, {true, false, true, 148}, {true, true, true, 149}, {false, false, false, 163}};
    for (const Case& c : cases) {
        button.setEnabled(c.enabled);
        button.setPressed(c.pressed);
        // Hover can only be changed through events, so each case first moves the button into the
        // wanted state; hover carries over from the previous case.
        if (c.hover && !button.hovering()) button.onMouseMove(MouseMove{});
        if (!c.hover && button.hovering()) button.onFocusLost();
        ASSERT_EQ(button.hovering(), c.hover);
        EXPECT_EQ(button.faceId(), c.id);
        button.draw(client);
        const Picture face = LoadUiBitmap(c.id);
        EXPECT_EQ(testing::CountDifferences(client, face, Rect{0, 0, FaceWidth - 1, FaceHeight - 1}), 0) << c.id;
    }
}

// One button runs through all the steps in order, so each step starts from the state the previous
// one left. Hover begins only on a plain move with the application active and no button held, and
// that move asks for the capture. Leaving with the button down drops hover but keeps the capture,
// and releasing the button outside gives it up.
TEST(SkinButton, HoverFollowsThePointer) {
    using Under = MouseMove::Under;
    struct Step {
        const char* what;
        MouseMove move;
        bool hoverAfter;
        ButtonRequests requests;
    } steps[] = {
        {"dragged in with the button held: nothing", {.leftButtonDown = true}, false, {}},
        {"inactive application: no hover", {.appActive = false}, false, {}},
        {"first move over it: hover and capture", {}, true, {.captureMouse = true, .invalidate = true}},
        {"moving over it with the capture", {.holdsCapture = true}, true, {}},
        {"over no window", {.holdsCapture = true, .under = Under::Nothing}, true, {}},
        {"over another window with the button held: keep the capture",
         {.leftButtonDown = true, .holdsCapture = true, .under = Under::OtherWindow}, false, {.invalidate = true}},
        {"still outside, button up: release", {.holdsCapture = true, .under = Under::OtherWindow}, false,
         {.releaseCapture = true}},
    };
    SkinButton button;
    for (const Step& s : steps) {
        EXPECT_EQ(button.onMouseMove(s.move), s.requests) << s.what;
        EXPECT_EQ(button.hovering(), s.hoverAfter) << s.what;
    }
}

// Each way of ending hover asks for a repaint; the ways that may hold the capture also ask to
// release it. Loading faces while hovering ends hover, and the idle face then comes from the new
// set: 153 for AutoPlayOnFaces.
TEST(SkinButton, LosingFocusCaptureOrFacesEndsTheHover) {
    SkinButton button;
    button.loadFaces(PlayHintFaces);
    button.onMouseMove(MouseMove{});
    ASSERT_TRUE(button.hovering());
    EXPECT_EQ(button.onFocusLost(), (ButtonRequests{.invalidate = true}));
    EXPECT_FALSE(button.hovering());

    button.onMouseMove(MouseMove{});
    EXPECT_EQ(button.onCaptureLost(), (ButtonRequests{.releaseCapture = true, .invalidate = true}));
    EXPECT_FALSE(button.hovering());
    EXPECT_EQ(button.onCaptureLost(), ButtonRequests{});  // not hovering: nothing to do

    button.onMouseMove(MouseMove{});
    EXPECT_EQ(button.loadFaces(AutoPlayOnFaces), (ButtonRequests{.releaseCapture = true, .invalidate = true}));
    EXPECT_FALSE(button.hovering());
    EXPECT_EQ(button.faceId(), 153);
}

}  // namespace
}  // namespace zandrel
