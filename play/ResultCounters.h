// The counters of the results screen: the score of the game just played and the tokens
// it earned, read from the frame of the screen located at `origin`.
#pragma once

#include <cstdint>

#include "imaging/Frame.h"
#include "imaging/GlyphIndex.h"

namespace zandrel {

// -1 when a digit is unreadable or nothing is read.
int32_t ReadResultScore(const Frame& frame, Point origin, const GlyphIndex& glyphs);
int32_t ReadResultTokens(const Frame& frame, Point origin, const GlyphIndex& glyphs);

}  // namespace zandrel
