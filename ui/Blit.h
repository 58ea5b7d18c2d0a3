// Block copies between pictures, the portable counterpart of copying one device
// context's bitmap into another.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace zandrel {

// Copies the width x height block of `source` whose top-left corner is `from` into
// `target` with its top-left corner at `to`. Pixels of the block that lie outside the
// source come out black; pixels that fall outside the target are left out. Paints
// nothing into a paletted or empty target.
void CopyBlock(Picture& target, Point to, const Picture& source, Point from, int32_t width, int32_t height);

}  // namespace zandrel
