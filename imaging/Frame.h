// One capture of the game window as every reading of one tick sees it: the page's
// pixels, and where the browser draws the page enlarged, the capture they were sampled
// from and how. It answers which parts of the page can be trusted and where a page
// point lies in the window; every search of the tick looks at it, and nothing else.
//
// Coordinates are page pixels relative to the window's top-left corner (the same as
// window pixels unless the page is sampled). Like the capture, the pixels are one
// column wider and one row taller than the window.
#pragma once

#include <optional>
#include <vector>

#include "imaging/PageMapping.h"
#include "imaging/PageSampling.h"
#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace zandrel {

class Frame {
public:
    Frame() = default;
    // A capture read one to one: its pixels are the page's.
    explicit Frame(Picture capture);
    // A capture whose page the browser draws enlarged, sampled back to page pixels.
    Frame(Picture capture, PageSampling sampling);

    Frame(Frame&&) noexcept = default;
    Frame& operator=(Frame&&) noexcept = default;

    explicit operator bool() const { return bool(pixels_); }
    // The page's pixels.
    const Picture& pixels() const { return pixels_; }
    // The window as captured: the page's pixels unless sampled.
    const Picture& capture() const { return sampling_ ? capture_ : pixels_; }
    const std::optional<PageSampling>& sampling() const { return sampling_; }

    // Whether the pixels under the rectangle (both corners included) are the page's:
    // always one to one; on a sampled page, where the capture bears the sampling out
    // (SamplingHolds).
    bool trusted(const Rect& rect) const;
    // The rectangle of the page's pixels; black where it leaves them, and black as a
    // whole where they are not trusted. No picture for an empty rectangle.
    Picture cut(const Rect& rect) const;
    // The rectangle as sampled, trusted or not: for a search that asks about trust at
    // its match only.
    Picture cutUnchecked(const Rect& rect) const;
    // The page under the rectangle, grown by `margin`, as each placement of the doubled
    // pixels that the capture allows would take it (PagesUnderEveryPlacement); the
    // rectangle's own pixels when the page is not sampled.
    std::vector<Picture> pagesUnderEveryPlacement(const Rect& rect, int32_t margin, size_t most) const;

    // Where the window shows each page pixel.
    const PageMapping& mapping() const { return mapping_; }

private:
    Picture pixels_;
    Picture capture_;  // when sampled
    PageMapping mapping_;  // made before the sampling is moved in
    std::optional<PageSampling> sampling_;
};

// The rectangle of the picture, in its format; black where it leaves the picture. No
// picture for an empty rectangle.
Picture Crop(const Picture& source, const Rect& rect);

}  // namespace zandrel
