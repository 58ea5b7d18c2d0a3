// Synthetic captures and templates of the sizes the locate pass searches.
#pragma once

#include <vector>

#include "platform/Picture.h"

namespace zandrel::bench {

// Sixteen marker-like templates (a flat border colour with a shape of other colours),
// of the sizes of the screen markers: one 23 x 23, twelve 17 x 17, one 12 x 10, two
// 12 x 27.
const std::vector<Picture>& MarkerTemplates();

// The border (most common) colour of MarkerTemplates()[i].
ColorRef BorderColor(size_t i);

// The tolerance the locate pass searches MarkerTemplates()[i] with.
int32_t MarkerTolerance(size_t i);

// A 1366 x 768 window capture of noisy gradients.
const Picture& NoisyCapture();

// For template i: a 1366 x 768 window capture of flat UI colour, mostly the template's
// own border colour, with a few panels of other colours. The template is absent.
const Picture& FlatCapture(size_t i);

// The top-left quarter of a capture, as the free locate pass searches it.
Picture Quarter(const Picture& capture);

}  // namespace zandrel::bench
