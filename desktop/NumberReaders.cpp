// The texts of the game read from the capture: the results screen's counters (glyph
// set 2001) and the puzzle text of the rounds (glyph set 2004).
#include "desktop/GameScreen.h"
#include "imaging/GlyphTable.h"

namespace zandrel {

namespace {

constexpr ColorRef White = Rgb(255, 255, 255);
constexpr ColorRef CounterInk = Rgb(1, 1, 1);
constexpr int32_t CounterTolerance = 25;
constexpr int32_t GlyphGap = 1;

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

}  // namespace

int32_t GameScreen::readResultTokens() {
    textRecog.Setup(gameWindow, CounterGlyphSet);
    return CounterValue(textRecog.ReadText(Offset(TokensCounter, Point{originX, originY}), CounterInk, White, false,
                                           CounterTolerance, GlyphGap, true));
}

int32_t GameScreen::readResultScore() {
    textRecog.Setup(gameWindow, CounterGlyphSet);
    return CounterValue(textRecog.ReadText(Offset(ScoreCounter, Point{originX, originY}), CounterInk, White, false,
                                           CounterTolerance, GlyphGap, true));
}

std::string GameScreen::readText(int32_t x1, int32_t y1, int32_t x2, int32_t y2, ColorRef ink, int32_t tolerance) {
    textRecog.Setup(gameWindow, PuzzleGlyphSet);
    return textRecog.ReadText(Rect{x1, y1, x2, y2}, ink, White, false, tolerance, GlyphGap, true);
}

}  // namespace zandrel
