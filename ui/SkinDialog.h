// The skinned look of the main dialog, without the window: the skin painted over the
// whole client area (from row 0, or from the collapse shift while collapsed), the five
// text slots drawn onto it, and the four bitmap buttons with the faces of the current
// state. A backend feeds it the window's events and carries out the invalidations it
// records; the play cycle writes the slots and the looks through DialogView.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Geometry.h"
#include "platform/Picture.h"
#include "ui/SkinButton.h"
#include "ui/Invalidation.h"
#include "ui/TextPainter.h"

namespace zandrel {

// The text slots: what each one shows.
namespace TextSlot {
constexpr int32_t State = 0;    // "Monitoring game...", "Thinking...", ...
constexpr int32_t Elapsed = 1;  // elapsed time of automatic play
constexpr int32_t Games = 2;
constexpr int32_t HiScore = 3;
constexpr int32_t Tokens = 4;
constexpr int32_t Count = 5;
}  // namespace TextSlot

// The slot texts' font: Arial of 10 points at 96 dots per inch, -(10 x 96 / 72) pixels.
extern const FontSpec SlotFont;
constexpr ColorRef SlotTextColor = Rgb(0, 0, 0);

// The five slot rectangles of a client area of width w and height h.
std::array<Rect, TextSlot::Count> SlotRectangles(int32_t w, int32_t h);

class SkinDialog {
public:
    // The main dialog passes template 102 and skin 156.
    SkinDialog(int32_t templateId, int32_t skinId);
    ~SkinDialog();
    SkinDialog(const SkinDialog&) = delete;
    SkinDialog& operator=(const SkinDialog&) = delete;

    // Expanded, the client area of this size, the buttons' faces for automatic play
    // off and the dialog expanded.
    void initialise(int32_t clientWidth, int32_t clientHeight);
    // A new client size: the slot rectangles follow it. A height of 0 (minimised)
    // changes nothing.
    void resize(int32_t clientWidth, int32_t clientHeight);
    // Paints the skin and the slot texts into `client`, a picture of the client area.
    void paint(Picture& client, TextPainter& text);

    // Stores the text of slot index (0 to 4); with redraw, records the slot's rectangle
    // for painting again. False, changing nothing, for any other index.
    bool setStatusText(int32_t index, const std::string& text, bool redraw);

    // Faces and enabling of the buttons for automatic play on or off; the whole dialog
    // is painted again at once.
    void setAutoPlayLook(bool on);
    // Faces of the Collapse button for the dialog expanded or collapsed; the whole
    // dialog is painted again at once.
    void setCollapseLook(bool expanded);

    // Marks the dialog expanded or collapsed (the collapse shift is set on the first
    // collapse); Show Hint is enabled only while expanded and automatic play is off.
    void setExpanded(bool expanded);
    bool expanded() const { return expanded_; }
    int32_t collapseShift() const { return collapseShift_; }
    // The skin row painted at the top of the client area.
    int32_t skinTopRow() const { return expanded_ ? 0 : collapseShift_; }

    int32_t templateId() const { return templateId_; }
    const Picture& skin() const { return skin_; }
    const std::string& statusText(int32_t index) const;
    Rect slotRect(int32_t index) const;
    const Rect& clientRect() const { return client_; }
    // The text font once the first paint has made it.
    const FontSpec* textFont() const { return fontMade_ ? &SlotFont : nullptr; }

    SkinButton& autoPlayButton() { return autoPlay_; }
    SkinButton& playHintButton() { return playHint_; }
    SkinButton& showHintButton() { return showHint_; }
    SkinButton& collapseButton() { return collapse_; }

    InvalidationLog& invalidations() { return invalidations_; }

private:
    void invalidateWhole();

    int32_t templateId_;
    Picture skin_;
    SkinButton autoPlay_;
    SkinButton playHint_;
    SkinButton showHint_;
    SkinButton collapse_;
    std::array<std::string, TextSlot::Count> texts_;
    std::array<Rect, TextSlot::Count> slots_{};
    Rect client_{0, 0, 0, 0};
    bool fontMade_ = false;
    bool expanded_ = true;
    bool autoPlayOn_ = false;
    int32_t collapseShift_ = 0;
    InvalidationLog invalidations_;
};

}  // namespace zandrel
