/*
 * Renders the hint display off screen: the constructor turns the skin into a 32-bit background
 * once, setStatus and showActions store what to show and queue a full repaint, and paint draws
 * skin, one content layer, then markers. The markers and blink flag are shared state: showActions
 * sets them, and each paint draws, toggles and eventually clears them.
 */
#include "ui/HintDisplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/Blit.h"
#include "ui/OffscreenSurface.h"
#include "ui/PixelAccess.h"
#include "ui/UiArt.h"

namespace zandrel {

// "MS Sans Serif" of 8 points at 96 dots per inch: -(8 x 96 / 72) rounded.
const FontSpec NoticeFont{"MS Sans Serif", -11, 400, false};

namespace {

// Truncates toward zero, then clamps to the int32 range so a far-off point cannot overflow the
// conversion.
int32_t TruncateToInt32(double v) {
    constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    return int32_t(std::clamp(std::trunc(v), lo, hi));
}

}  // namespace

HintDisplay::HintDisplay(const HintFeed& feed, int32_t clientWidth, int32_t clientHeight)
    : feed_(feed), width_(clientWidth), height_(clientHeight) {
    // Kept in the off-screen buffer's layout, so that every paint copies it row by row.
    const Picture skin = LoadUiBitmap(SkinBitmap);
    // With no skin, background_ stays empty; an empty source has no rows, so each paint's
    // CopyBlock from it paints the display black.
    if (skin) {
        background_ = Picture::create(skin.width(), skin.height(), 32);
        CopyBlock(background_, Point{0, 0}, skin, Point{0, 0}, skin.width(), skin.height());
    }
    marker_.load(MarkerBitmap);
    markers_.fill(NoMarker);
}

HintDisplay::~HintDisplay() = default;

void HintDisplay::setStatus(const Status& status) {
    status_ = status;
    invalidate();
}

void ThumbnailSize(const Rect& hintRect, int32_t& width, int32_t& height) {
    if (hintRect.empty()) {
        width = height = 0;
        return;
    }
    // Caps each side on its own, so the thumbnail shrinks but is never enlarged, and its
    // proportions change when only one side is capped.
    width = int32_t(std::min<int64_t>(hintRect.width(), ThumbnailMaxWidth));
    height = int32_t(std::min<int64_t>(hintRect.height(), ThumbnailMaxHeight));
}

bool MapToThumbnail(const Rect& hintRect, Point window, Point& display) {
    int32_t w = 0, h = 0;
    ThumbnailSize(hintRect, w, h);
    if (w < 1 || h < 1) return false;
    // Example: a rect at (100, 50), 420 wide and 320 tall, gives a 210 x 160 thumbnail and scale
    // 0.5 each way; window point (300, 150) maps to (200 x 0.5 + 1, 100 x 0.5 + 6) = (101, 56).
    const double sx = double(w) / double(hintRect.width()), sy = double(h) / double(hintRect.height());
    display.x = TruncateToInt32(double(int64_t(window.x) - hintRect.left) * sx + ThumbnailOrigin.x);
    display.y = TruncateToInt32(double(int64_t(window.y) - hintRect.top) * sy + ThumbnailOrigin.y);
    return true;
}

void HintDisplay::showActions(const ActionList& actions) {
    paintCounter_ = 0;
    markers_.fill(NoMarker);
    if (!actions.empty()) {
        const Action& first = actions.front();
        // A non-press action marks up to three solution points; a point equal to NoMarker, or an
        // empty hint rect, leaves its slot cleared.
        if (!first.isPress()) {
            const Rect rect = feed_.hintRect();
            for (int32_t k = 0; k < 3; ++k) {
                const Point p = feed_.solutionPoint(k);
                if (p == NoMarker) continue;
                Point at;
                if (MapToThumbnail(rect, p, at)) markers_[size_t(k)] = at;
            }
        } else {
            markers_[0] = SlotAnchors[size_t(IndexOf(first.control()))];
        }
    }
    // New markers show on the next paint; the same ones keep their blink phase.
    if (markers_ != previous_) blink_ = false;
    previous_ = markers_;
    invalidate();
}

void HintDisplay::paint(Picture& client, TextPainter& text) {
    if (client.width() != width_ || client.height() != height_ || !IsTrueColor(client))
        client = Picture::create(width_, height_, 32);
    OffscreenSurface buffer(client);
    Picture& surface = buffer.surface();
    // The display lies over the skin's picture frame: continue the skin.
    CopyBlock(surface, Point{0, 0}, background_, DisplayOrigin, width_, height_);
    // Before the first status only the skin shows, and the markers, counter and blink state stay
    // untouched.
    if (!status_) return;

    // One content layer per paint, in priority order: the first shown control's picture, else the
    // notice for an unplayed round, else the hint thumbnail.
    if (const std::optional<Control> control = status_->firstShown()) {
        const Point at = SlotAnchors[size_t(IndexOf(*control))];
        if (const Picture* picture = feed_.slotPicture(*control)) DrawTransparent(surface, *picture, at.x, at.y);
    } else if (IsUnplayedRound(feed_.screen())) {
        for (const NoticeLine& line : UnplayedNotice)
            text.drawLine(surface, Rect{line.at.x, line.at.y, width_ - 1, height_ - 1}, line.text, NoticeFont,
                          NoticeColor);
    } else if (const Picture* hint = feed_.hintPicture()) {
        int32_t w = 0, h = 0;
        ThumbnailSize(feed_.hintRect(), w, h);
        DrawTransparentStretched(surface, *hint, ThumbnailOrigin.x, ThumbnailOrigin.y, w, h);
    }

    paintMarkers(surface, feed_.alwaysHint());
    if (paintCounter_ < std::numeric_limits<int32_t>::max()) ++paintCounter_;
    blink_ = !blink_;
}

void HintDisplay::paintMarkers(Picture& surface, bool alwaysHint) {
    for (Point& m : markers_) {
        if (m.x <= -1 || m.y <= -1) continue;
        if (!blink_ || !alwaysHint) marker_.draw(surface, m.x - MarkerOffset, m.y - MarkerOffset);
        // Example with AlwaysHint on: counters 0 to 5 keep the marker, and the paint with counter
        // 6 draws it if the blink allows, then clears it.
        if (paintCounter_ > SteadyPaintLimit || !alwaysHint) m = NoMarker;
    }
}

void HintDisplay::invalidate() { invalidations_.add(Invalidation{Rect{0, 0, width_ - 1, height_ - 1}, true, false}); }

}  // namespace zandrel
