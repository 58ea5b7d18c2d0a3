/*
 * Keeps the dialog's skin, slot texts, slot rectangles and four buttons, and records invalidations
 * instead of touching a window. initialise sets the client rectangle, the slot rectangles and the
 * button faces that paint and the setters read. resize keeps the slots in step with the client
 * size. paint copies the skin from the current top row and draws each non-empty slot text over it.
 * The look setters change faces and enabling and record an immediate repaint of the whole client.
 */
#include "ui/SkinDialog.h"

#include "ui/Blit.h"
#include "ui/SkinLayout.h"
#include "ui/UiArt.h"

namespace zandrel {

const FontSpec SlotFont{"Arial", -13, 400, false};

// Every slot is measured from the bottom and right edges. For a 227 x 328 client the state slot is
// {9, 308, 152, 325} and the elapsed slot is {168, 308, 227, 323}.
std::array<Rect, TextSlot::Count> SlotRectangles(int32_t w, int32_t h) {
    return {{
        {9, h - 20, w - 75, h - 3},             // state text, bottom left
        {w - 59, h - 20, w, h - 5},             // elapsed time, bottom right
        {w - 218, h - 134, w - 116, h - 121},   // games, between the display and the buttons
        {w - 115, h - 134, w - 5, h - 121},     // high score, beside the games
        {w - 218, h - 118, w - 5, h - 103},     // tokens, below both
    }};
}

SkinDialog::SkinDialog(int32_t templateId, int32_t skinId) : templateId_(templateId), skin_(LoadUiBitmap(skinId)) {}

SkinDialog::~SkinDialog() = default;

void SkinDialog::initialise(int32_t clientWidth, int32_t clientHeight) {
    expanded_ = true;
    // Set here as well as in resize, which returns early for a zero height, so the client
    // rectangle exists even then.
    client_ = Rect{0, 0, clientWidth - 1, clientHeight - 1};
    autoPlay_.loadFaces(AutoPlayOffFaces);
    playHint_.loadFaces(PlayHintFaces);
    showHint_.loadFaces(ShowHintFaces);
    collapse_.loadFaces(CollapseFaces);
    resize(clientWidth, clientHeight);
}

void SkinDialog::resize(int32_t clientWidth, int32_t clientHeight) {
    // Keeping the previous rectangles means a later redraw request still records a slot of the
    // last real size.
    if (clientHeight <= 0) return;
    client_ = Rect{0, 0, clientWidth - 1, clientHeight - 1};
    slots_ = SlotRectangles(clientWidth, clientHeight);
}

void SkinDialog::paint(Picture& client, TextPainter& text) {
    // With the dialog collapsed and a shift of 232, client row 0 shows skin row 232.
    CopyBlock(client, Point{0, 0}, skin_, Point{0, skinTopRow()}, client.width(), client.height());
    fontMade_ = true;
    for (int32_t i = 0; i < TextSlot::Count; ++i)
        if (!texts_[size_t(i)].empty())
            text.drawLine(client, slots_[size_t(i)], texts_[size_t(i)], SlotFont, SlotTextColor);
}

bool SkinDialog::setStatusText(int32_t index, const std::string& text, bool redraw) {
    if (index < 0 || index >= TextSlot::Count) return false;
    texts_[size_t(index)] = text;
    // Records only the slot's rectangle, with erase on and no immediate update, so the slot is
    // painted at the next idle moment.
    if (redraw) invalidations_.add(Invalidation{slots_[size_t(index)], true, false});
    return true;
}

void SkinDialog::setAutoPlayLook(bool on) {
    autoPlayOn_ = on;
    autoPlay_.loadFaces(on ? AutoPlayOnFaces : AutoPlayOffFaces);
    // Show Hint needs both automatic play off and the dialog expanded. setExpanded applies the
    // same rule from the other side.
    showHint_.setEnabled(!on && expanded_);
    playHint_.setEnabled(!on);
    invalidateWhole();
}

void SkinDialog::setCollapseLook(bool expanded) {
    collapse_.loadFaces(expanded ? CollapseFaces : ExpandFaces);
    invalidateWhole();
}

void SkinDialog::setExpanded(bool expanded) {
    expanded_ = expanded;
    // Expanding does not reset the shift. skinTopRow ignores it while the dialog is expanded.
    if (!expanded) collapseShift_ = CollapseShift;
    showHint_.setEnabled(expanded && !autoPlayOn_);
}

const std::string& SkinDialog::statusText(int32_t index) const {
    // A static empty string gives an out-of-range index a reference that outlives the call.
    static const std::string none;
    return index >= 0 && index < TextSlot::Count ? texts_[size_t(index)] : none;
}

Rect SkinDialog::slotRect(int32_t index) const {
    // An invalid index gets an empty rectangle, whose right and bottom lie before its left and
    // top.
    return index >= 0 && index < TextSlot::Count ? slots_[size_t(index)] : Rect{0, 0, -1, -1};
}

void SkinDialog::invalidateWhole() { invalidations_.add(Invalidation{client_, true, true}); }

}  // namespace zandrel
