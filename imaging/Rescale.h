#pragma once

#include <cstdint>

#include "platform/Picture.h"

namespace zandrel {

// A picture of width x height showing the source enlarged (factor above 1) or reduced
// about the source's centre, each pixel sampled bilinearly as a browser smooths a
// scaled sprite; what falls outside the source reads black. No picture for a null
// source, a factor not above 0, or a size below 1.
Picture RescaleAboutCentre(const Picture& source, double factor, int32_t width, int32_t height);

// The picture made larger by the scale (percent above 100) as browsers enlarge
// pictures: each pixel mixed from the four nearest ones of the original, the edges
// held. A copy of the picture for a scale of 100 or less.
Picture Enlarge(const Picture& picture, int32_t scalePercent);

}  // namespace zandrel
