#pragma once

#include <cstdint>

#include "platform/Picture.h"

namespace zandrel {

// Turns the picture in the variable: kind 1 upside down, 2 left to right, 3 both;
// any other kind leaves the pixels as they are. Always true.
bool MirrorBitmap(Picture& bitmap, int32_t kind);

}  // namespace zandrel
