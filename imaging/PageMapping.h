// Where the window shows each page pixel: the same pixel on a page drawn one to one,
// the pixel the sampling takes on a page the browser draws enlarged. A small value, kept
// after its frame has gone for the clicks that follow a reading.
#pragma once

#include <optional>

#include "imaging/PageSampling.h"
#include "platform/Geometry.h"

namespace zandrel {

class PageMapping {
public:
    // One to one.
    PageMapping() = default;
    // The pixels the sampling takes (its other placements are not kept).
    explicit PageMapping(const PageSampling& sampling);

    bool oneToOne() const { return !sampling_; }
    // The sampling's axes and the pixels it takes; none one to one.
    const std::optional<PageSampling>& sampling() const { return sampling_; }
    // The window pixel showing a page point (beyond the capture, where the sampling
    // would take it).
    Point windowPoint(Point page) const;
    // The window rectangle a click into the page rectangle may go anywhere in (right
    // and bottom excluded). On a sampled page it keeps inside the control's edges: the
    // browser shows an enlarged page's pixels up to about a pixel from where it takes
    // clicks for them.
    Rect clickRect(const Rect& page) const;

private:
    std::optional<PageSampling> sampling_;
};

}  // namespace zandrel
