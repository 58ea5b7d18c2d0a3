// The skinned dialog without its window: slot rectangles, text slots, the looks of the
// buttons and the skin painted expanded and collapsed.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "ui/SimTextPainter.h"
#include "ui/SkinDialog.h"
#include "ui/SkinLayout.h"
#include "ui/UiArt.h"

namespace zandrel {
namespace {

using testing::CountColor;
using testing::CountDifferences;

// State and time stay 20 pixels above the bottom (328 - 20 = 308, 96 - 20 = 76), and the time
// slot's right edge is the width, 227. The statistics slots move with the height too: 194 - 232 =
// -38, where 232 = 328 - 96.
TEST(SlotRectangles, FollowTheClientSize) {
    struct Case {
        int32_t w, h;
        std::array<Rect, 5> slots;
    } cases[] = {
        // The expanded dialog: state and time at the bottom, statistics above the buttons.
        {227, 328, {{{9, 308, 152, 325}, {168, 308, 227, 323}, {9, 194, 111, 207}, {112, 194, 222, 207},
                     {9, 210, 222, 225}}}},
        // Collapsed: the statistics lie above the client area.
        {227, 96, {{{9, 76, 152, 93}, {168, 76, 227, 91}, {9, -38, 111, -25}, {112, -38, 222, -25},
                    {9, -22, 222, -7}}}},
    };
    for (const Case& c : cases) EXPECT_EQ(SlotRectangles(c.w, c.h), c.slots) << c.h;
}

// Invalidations from initialise are drained, so each test sees only those it causes.
class SkinnedDialog : public ::testing::Test {
protected:
    SkinnedDialog() {
        dialog.initialise(SkinWidth, SkinHeight);
        dialog.invalidations().take();
    }
    SkinDialog dialog{102, SkinBitmap};
    testing::RecordingTextPainter recorder;
};

// The client rectangle is inclusive: a 227 x 328 skin gives (0, 0, 226, 327).
TEST_F(SkinnedDialog, StartsExpandedWithTheFacesOfAutomaticPlayOff) {
    EXPECT_TRUE(dialog.expanded());
    EXPECT_EQ(dialog.templateId(), 102);
    EXPECT_EQ(dialog.clientRect(), (Rect{0, 0, 226, 327}));
    EXPECT_EQ(dialog.slotRect(0), (Rect{9, 308, 152, 325}));
    EXPECT_EQ(dialog.autoPlayButton().faceIds(), AutoPlayOffFaces);
    EXPECT_EQ(dialog.playHintButton().faceIds(), PlayHintFaces);
    EXPECT_EQ(dialog.showHintButton().faceIds(), ShowHintFaces);
    EXPECT_EQ(dialog.collapseButton().faceIds(), CollapseFaces);
}

// Indices outside 0 to 4 are refused without storing anything or queuing an invalidation, and
// reading index 5 returns an empty string rather than failing.
TEST_F(SkinnedDialog, OnlyFiveTextSlotsExist) {
    EXPECT_FALSE(dialog.setStatusText(5, "Games: 9", true));
    EXPECT_FALSE(dialog.setStatusText(-1, "Games: 9", true));
    EXPECT_TRUE(dialog.invalidations().empty());
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(dialog.statusText(i), "");
    EXPECT_EQ(dialog.statusText(5), "");
}

// Without redraw the text is only stored; with it, only that slot's rectangle is invalidated. The
// font is created on the first paint, and slots are drawn in slot order, so State (slot 0) comes
// before Games (slot 2).
TEST_F(SkinnedDialog, RedrawAsksForTheSlotOnlyWithoutItTheTextWaitsForTheNextPaint) {
    ASSERT_TRUE(dialog.setStatusText(TextSlot::Games, "Games: 1", false));
    EXPECT_EQ(dialog.statusText(TextSlot::Games), "Games: 1");
    EXPECT_TRUE(dialog.invalidations().empty());

    ASSERT_TRUE(dialog.setStatusText(TextSlot::State, "Monitoring game...", true));
    EXPECT_EQ(dialog.invalidations().take(), (std::vector<Invalidation>{{Rect{9, 308, 152, 325}, true, false}}));

    // The next paint draws both, each in its rectangle, in black Arial of 13 pixels.
    Picture client = Picture::create(SkinWidth, SkinHeight, 32);
    EXPECT_EQ(dialog.textFont(), nullptr);
    dialog.paint(client, recorder);
    ASSERT_NE(dialog.textFont(), nullptr);
    EXPECT_EQ(*dialog.textFont(), (FontSpec{"Arial", -13, 400, false}));
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].text, "Monitoring game...");
    EXPECT_EQ(recorder.calls[0].box, (Rect{9, 308, 152, 325}));
    EXPECT_EQ(recorder.calls[1].text, "Games: 1");
    EXPECT_EQ(recorder.calls[1].box, (Rect{9, 194, 111, 207}));
    for (const testing::TextCall& call : recorder.calls) {
        EXPECT_EQ(call.font, SlotFont);
        EXPECT_EQ(call.color, Rgb(0, 0, 0));
    }
}

// The Tokens text must put more than 40 black pixels inside its slot. Rows above and below the
// slot must be untouched skin, so the text is kept within its rectangle.
TEST_F(SkinnedDialog, TextsAreDrawnOntoTheSkinInsideTheirSlots) {
    SimTextPainter text;
    dialog.setStatusText(TextSlot::Tokens, "Tokens: 12", false);
    Picture client = Picture::create(SkinWidth, SkinHeight, 32);
    dialog.paint(client, text);
    const Rect tokens = dialog.slotRect(TextSlot::Tokens);
    EXPECT_GT(CountColor(client, tokens, Rgb(0, 0, 0)), 40);
    // Outside the slot the client is the skin.
    const Picture& skin = dialog.skin();
    EXPECT_EQ(CountDifferences(client, skin, Rect{0, 0, 226, tokens.top - 1}), 0);
    EXPECT_EQ(CountDifferences(client, skin, Rect{0, tokens.bottom + 1, 226, 327}), 0);
}

// Show Hint is enabled only when the dialog is expanded and automatic play is off; Play Hint only
// depends on automatic play being off. Each pair of calls queues exactly one whole-client
// invalidation.
TEST_F(SkinnedDialog, AutoPlayLookSwapsFacesAndEnablesTheHintButtons) {
    struct Case {
        bool expanded, autoPlay;
        FaceIds faces;
        bool showHint, playHint;
    } cases[] = {
        {true, true, AutoPlayOnFaces, false, false},
        {true, false, AutoPlayOffFaces, true, true},
        {false, true, AutoPlayOnFaces, false, false},
        {false, false, AutoPlayOffFaces, false, true},  // Show Hint waits for the dialog to expand
    };
    for (const Case& c : cases) {
        dialog.setExpanded(c.expanded);
        dialog.setAutoPlayLook(c.autoPlay);
        EXPECT_EQ(dialog.autoPlayButton().faceIds(), c.faces);
        EXPECT_EQ(dialog.showHintButton().enabled(), c.showHint) << c.expanded << c.autoPlay;
        EXPECT_EQ(dialog.playHintButton().enabled(), c.playHint) << c.expanded << c.autoPlay;
        EXPECT_EQ(dialog.invalidations().take(), (std::vector<Invalidation>{{Rect{0, 0, 226, 327}, true, true}}));
    }
}

// Expanding does not re-enable Show Hint while automatic play is on; turning automatic play off
// while expanded does, and collapsing disables it again.
TEST_F(SkinnedDialog, ExpandingDuringAutomaticPlayKeepsShowHintDisabled) {
    dialog.setAutoPlayLook(true);
    dialog.setExpanded(false);
    dialog.setExpanded(true);
    EXPECT_FALSE(dialog.showHintButton().enabled());
    dialog.setAutoPlayLook(false);
    EXPECT_TRUE(dialog.showHintButton().enabled());
    dialog.setExpanded(false);
    EXPECT_FALSE(dialog.showHintButton().enabled());
}

// The Expand set's idle face is 141. Each of the two calls queues one invalidation.
TEST_F(SkinnedDialog, CollapseLookShowsCollapseOrExpand) {
    dialog.setCollapseLook(false);
    EXPECT_EQ(dialog.collapseButton().faceIds(), ExpandFaces);
    EXPECT_EQ(dialog.collapseButton().faceId(), 141);
    dialog.setCollapseLook(true);
    EXPECT_EQ(dialog.collapseButton().faceIds(), CollapseFaces);
    EXPECT_EQ(dialog.invalidations().take().size(), 2u);
}

// Collapsing to 328 - 232 = 96 rows shows the skin's rows 232 to 327, and every slot moves up by
// 232. Resizing to 0 x 0 keeps the last slot rectangles. Expanding again puts the skin's top row
// back at 0 while collapseShift keeps 232.
TEST_F(SkinnedDialog, CollapsedTheSkinShowsFromRow232) {
    const Picture& skin = dialog.skin();
    ASSERT_EQ(skin.width(), SkinWidth);
    Picture expanded = Picture::create(SkinWidth, SkinHeight, 32);
    dialog.paint(expanded, recorder);
    EXPECT_EQ(CountDifferences(expanded, skin, Rect{0, 0, 226, 327}), 0);

    EXPECT_EQ(dialog.collapseShift(), 0);
    dialog.setExpanded(false);
    dialog.resize(SkinWidth, SkinHeight - CollapseShift);
    EXPECT_EQ(dialog.collapseShift(), 232);
    EXPECT_EQ(dialog.slotRect(TextSlot::State), (Rect{9, 76, 152, 93}));
    Picture collapsed = Picture::create(SkinWidth, 96, 32);
    dialog.paint(collapsed, recorder);
    for (int32_t y = 0; y < 96; ++y)
        for (int32_t x = 0; x < SkinWidth; ++x) ASSERT_EQ(collapsed.pixel(x, y), skin.pixel(x, y + 232)) << x << "," << y;

    // Minimised (height 0): the slots stay where they were.
    dialog.resize(0, 0);
    EXPECT_EQ(dialog.slotRect(TextSlot::State), (Rect{9, 76, 152, 93}));

    dialog.setExpanded(true);
    EXPECT_EQ(dialog.skinTopRow(), 0);
    EXPECT_EQ(dialog.collapseShift(), 232);
}

// Pixels past the skin are painted black, overwriting the (9, 9, 9) fill, rather than being left
// as they were.
TEST_F(SkinnedDialog, AClientLargerThanTheSkinShowsBlackBeyondIt) {
    Picture client = Picture::create(SkinWidth + 10, SkinHeight + 5, 32);
    client.fill(Rgb(9, 9, 9));
    dialog.paint(client, recorder);
    EXPECT_EQ(client.pixel(SkinWidth + 3, 10), 0u);
    EXPECT_EQ(client.pixel(10, SkinHeight + 2), 0u);
    EXPECT_EQ(client.pixel(10, 10), dialog.skin().pixel(10, 10));
}

}  // namespace
}  // namespace zandrel
