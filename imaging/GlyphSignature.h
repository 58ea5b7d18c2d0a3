// The run-length description of a two-colour glyph picture.
//
// Rows from the top; a row is the lengths of its maximal runs of one colour, left to
// right, then 0; after the last row -1. Whether a row starts with ink or background
// is not recorded. Example: background, five ink, background is 1, 5, 1, 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/DibImage.h"

namespace zandrel {

// Pixels whose blue, green and red equal the background's are one colour, every other
// pixel the other. Paletted images are read through ReadPixel. Empty (not even the
// -1) for an image without pixels.
std::vector<int32_t> GlyphSignature(const DibImage& image, ColorRef background);

// The learning log's form of a signature: "," then every run length and row end
// followed by ",", the last row end written as "0,-1". An entry of the glyph table is
// this text without its leading "," and with -1 replaced by the character's code.
std::string SignatureText(const std::vector<int32_t>& signature);

}  // namespace zandrel
