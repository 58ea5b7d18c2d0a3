#pragma once

#include <cstdint>

#include "platform/Picture.h"

namespace zandrel {

// A picture of width x height showing the source enlarged (factor above 1) or reduced
// about the source's centre, each pixel sampled bilinearly as a browser smooths a
// scaled sprite; what falls outside the source reads black. No picture for a null
// source, a factor not above 0, or a size below 1.
Picture RescaleAboutCentre(const Picture& source, double factor, int32_t width, int32_t height);

}  // namespace zandrel
