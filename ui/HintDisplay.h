// The hint display at the top of the main dialog (control 1009). It shows what the
// player has to do on the game screen: the picture of the control to press, or a
// thumbnail of the hint picture with a blinking marker at every point the planner
// wants clicked; for the rounds the program cannot play, a three-line notice.
//
// The play cycle gives it the status (setStatus) and the action list (showActions) on
// every monitoring pass; everything else it reads through its feed when it paints. It
// paints into a picture of its client size; a backend copies that picture to the
// control and answers the erase-background message without erasing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/Geometry.h"
#include "platform/Picture.h"
#include "game/Action.h"
#include "game/Status.h"
#include "ui/TransparentPicture.h"
#include "ui/Invalidation.h"
#include "ui/HintFeed.h"
#include "ui/SkinLayout.h"
#include "ui/TextPainter.h"

namespace zandrel {

constexpr Point NoMarker{-1, -1};

// Where the picture of the control at status index i is drawn, and where its marker
// sits.
constexpr std::array<Point, 8> SlotAnchors{{
    {60, 60},  // 0: the strip control
    {60, 80},  // 1: the start button
    {60, 80},  // 2: the check mark
    {60, 80},  // 3: the bar control
    {60, 60},  // 4: the results screen's play-again control
    {60, 80},  // 5 to 7: never shown
    {60, 80},
    {60, 80},
}};

// The thumbnail of the hint picture: at most this size, with its top-left corner at
// ThumbnailOrigin of the display.
constexpr int32_t ThumbnailMaxWidth = 210;
constexpr int32_t ThumbnailMaxHeight = 160;
constexpr Point ThumbnailOrigin{1, 6};

// The marker picture is drawn this far above and left of its point.
constexpr int32_t MarkerOffset = 12;

// The notice for the rounds the program does not play (game-type codes 2 to 5), in
// the display's font: a dialog's default font of 8 points at 96 dots per inch.
struct NoticeLine {
    Point at;
    const char* text;
};
constexpr std::array<NoticeLine, 3> UnplayedNotice{{
    {{10, 10}, "Does not work with this round."},
    {{10, 40}, "Please wait until game ends,"},
    {{10, 55}, "to earn rank points."},
}};
extern const FontSpec NoticeFont;
constexpr ColorRef NoticeColor = Rgb(0, 0, 0);

// The size of the thumbnail for a hint rectangle: w' x h' (0 x 0 for an empty
// rectangle).
void ThumbnailSize(const Rect& hintRect, int32_t& width, int32_t& height);
// A window point mapped into the thumbnail of the hint rectangle; false when the
// rectangle is empty.
bool MapToThumbnail(const Rect& hintRect, Point window, Point& display);

class HintDisplay {
public:
    static constexpr int32_t MarkerCount = 5;
    // With AlwaysHint on, a marker is cleared by the first paint whose paint counter
    // (0 for the first paint after showActions) exceeds this: the seventh. With it off,
    // by the first paint.
    static constexpr int32_t SteadyPaintLimit = 5;

    // A display of the given client size (the dialog's control 1009 is 220 x 180).
    // It keeps a reference to the feed, which must outlive it.
    explicit HintDisplay(const HintFeed& feed, int32_t clientWidth = DisplayWidth,
                           int32_t clientHeight = DisplayHeight);
    virtual ~HintDisplay();
    HintDisplay(const HintDisplay&) = delete;
    HintDisplay& operator=(const HintDisplay&) = delete;

    void setStatus(const Status& status);
    // Markers from the first action: the solution points mapped into the thumbnail for
    // [7], the anchor of the control for [0] .. [4], none for an empty list.
    void showActions(const ActionList& actions);

    // Paints the whole client area into `client` (made or remade at the client size
    // when it has another size), through an off-screen buffer copied in one block.
    void paint(Picture& client, TextPainter& text);

    int32_t clientWidth() const { return width_; }
    int32_t clientHeight() const { return height_; }
    const std::optional<Status>& status() const { return status_; }
    const std::array<Point, MarkerCount>& markers() const { return markers_; }
    bool blink() const { return blink_; }
    int32_t paintCounter() const { return paintCounter_; }
    InvalidationLog& invalidations() { return invalidations_; }

private:
    void invalidate();
    void paintMarkers(Picture& surface, bool alwaysHint);

    const HintFeed& feed_;
    int32_t width_;
    int32_t height_;
    Picture background_;
    TransparentPicture marker_;
    std::optional<Status> status_;  // none until the first reading
    std::array<Point, MarkerCount> markers_;
    // The blink state of the one display: whether the next paint hides the markers,
    // the paints since the last showActions and the markers it set.
    bool blink_ = false;
    int32_t paintCounter_ = 0;
    std::array<Point, MarkerCount> previous_{};
    InvalidationLog invalidations_;
};

}  // namespace zandrel
