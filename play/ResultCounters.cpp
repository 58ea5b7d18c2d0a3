#include "play/ResultCounters.h"

#include <string>

#include "imaging/GlyphTable.h"
#include "imaging/TextReader.h"

namespace zandrel {

namespace {

constexpr TextStyle CounterText{Rgb(1, 1, 1), Rgb(255, 255, 255), 25, 1, true};

// Relative to the origin, on the results screen.
constexpr Rect TokensCounter{214, -291, 285, -271};
constexpr Rect ScoreCounter{244, -323, 324, -299};

// A counter is a run of digits; anything else (nothing read, an unknown glyph) is not
// a number to count, and reads as -1, which the statistics count as nothing.
int32_t CounterValue(const std::string& text) {
    if (text.empty() || text.size() > 9) return -1;
    for (char c : text)
        if (c < '0' || c > '9') return -1;
    return ParseNumber(text);
}

int32_t ReadCounter(const Frame& frame, const Rect& counter, Point origin, const GlyphIndex& glyphs) {
    return CounterValue(TextReader(glyphs, CounterGlyphSet).read(frame, Offset(counter, origin), CounterText));
}

}  // namespace

int32_t ReadResultScore(const Frame& frame, Point origin, const GlyphIndex& glyphs) {
    return ReadCounter(frame, ScoreCounter, origin, glyphs);
}

int32_t ReadResultTokens(const Frame& frame, Point origin, const GlyphIndex& glyphs) {
    return ReadCounter(frame, TokensCounter, origin, glyphs);
}

}  // namespace zandrel
