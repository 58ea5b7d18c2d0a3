// An off-screen drawing surface the size of a target: everything of one paint is drawn
// into it, and it is copied to the target in one block when it goes, so the target
// never shows a half-painted state (no flicker at the display's 500 ms refresh).
#pragma once

#include "platform/Picture.h"

namespace zandrel {

class OffscreenSurface {
public:
    // A 32-bit surface of the target's size, black; none for an empty target.
    explicit OffscreenSurface(Picture& target);
    // Copies the surface to the target's top-left corner.
    ~OffscreenSurface();
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    Picture& surface() { return surface_; }

private:
    Picture& target_;
    Picture surface_;
};

}  // namespace zandrel
