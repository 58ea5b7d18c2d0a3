#include "ui/SkinDialog.h"

#include "ui/Blit.h"
#include "ui/SkinLayout.h"
#include "ui/UiArt.h"

namespace zandrel {

const FontSpec SlotFont{"Arial", -13, 400, false};

std::array<Rect, TextSlot::Count> SlotRectangles(int32_t w, int32_t h) {
    return {{
        {9, h - 20, w - 75, h - 3},             // state text, bottom left
        {w - 59, h - 20, w, h - 5},             // elapsed time, bottom right
        {w - 218, h - 134, w - 116, h - 121},   // games, between the display and the buttons
        {w - 115, h - 134, w - 5, h - 121},     // high score, beside the games
        {w - 218, h - 118, w - 5, h - 103},     // tokens, below both
    }};
}

CSkinDialog::CSkinDialog(int32_t templateId, int32_t skinId) : templateId_(templateId), skin_(LoadUiBitmap(skinId)) {}

CSkinDialog::~CSkinDialog() = default;

void CSkinDialog::OnInitDialog(int32_t clientWidth, int32_t clientHeight) {
    expanded_ = true;
    client_ = Rect{0, 0, clientWidth - 1, clientHeight - 1};
    autoPlay_.LoadBitmaps(AutoPlayOffFaces);
    playHint_.LoadBitmaps(PlayHintFaces);
    showHint_.LoadBitmaps(ShowHintFaces);
    collapse_.LoadBitmaps(CollapseFaces);
    OnSize(clientWidth, clientHeight);
}

void CSkinDialog::OnSize(int32_t clientWidth, int32_t clientHeight) {
    if (clientHeight <= 0) return;
    client_ = Rect{0, 0, clientWidth - 1, clientHeight - 1};
    slots_ = SlotRectangles(clientWidth, clientHeight);
}

void CSkinDialog::OnPaint(Picture& client, TextPainter& text) {
    CopyBlock(client, Point{0, 0}, skin_, Point{0, skinTopRow()}, client.width(), client.height());
    fontMade_ = true;
    for (int32_t i = 0; i < TextSlot::Count; ++i)
        if (!texts_[size_t(i)].empty()) text.DrawLine(client, slots_[size_t(i)], texts_[size_t(i)], SlotFont, SlotTextColor);
}

bool CSkinDialog::SetStatusText(int32_t index, const std::string& text, bool redraw) {
    if (index < 0 || index >= TextSlot::Count) return false;
    texts_[size_t(index)] = text;
    if (redraw) invalidations_.add(Invalidation{slots_[size_t(index)], true, false});
    return true;
}

void CSkinDialog::SetAutoPlayLook(bool on) {
    autoPlayOn_ = on;
    autoPlay_.LoadBitmaps(on ? AutoPlayOnFaces : AutoPlayOffFaces);
    showHint_.EnableWindow(!on && expanded_);
    playHint_.EnableWindow(!on);
    invalidateWhole();
}

void CSkinDialog::SetCollapseLook(bool expanded) {
    collapse_.LoadBitmaps(expanded ? CollapseFaces : ExpandFaces);
    invalidateWhole();
}

void CSkinDialog::SetExpanded(bool expanded) {
    expanded_ = expanded;
    if (!expanded) collapseShift_ = CollapseShift;
    showHint_.EnableWindow(expanded && !autoPlayOn_);
}

const std::string& CSkinDialog::statusText(int32_t index) const {
    static const std::string none;
    return index >= 0 && index < TextSlot::Count ? texts_[size_t(index)] : none;
}

Rect CSkinDialog::slotRect(int32_t index) const {
    return index >= 0 && index < TextSlot::Count ? slots_[size_t(index)] : Rect{0, 0, -1, -1};
}

void CSkinDialog::invalidateWhole() { invalidations_.add(Invalidation{client_, true, true}); }

}  // namespace zandrel
