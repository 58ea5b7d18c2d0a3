// The arithmetic round: an expression typed as its value on a keypad; and the
// missing-operator round: an equation whose blank operator is one of four buttons.
#include <optional>
#include <string>

#include "desktop/Keypads.h"
#include "imaging/Checksum.h"
#include "imaging/ColorSearch.h"
#include "imaging/GlyphTable.h"
#include "imaging/TextReader.h"
#include "play/ExpressionEvaluator.h"
#include "play/RoundReaders.h"
#include "play/TypedAnswer.h"

namespace zandrel {

namespace {

// Relative to the origin.
struct ArithmeticGeometry {
    Rect expression;  // text and checksum of the puzzle
    Rect hint;        // the keypad, shown as the hint picture
};
constexpr ArithmeticGeometry Arithmetic{{-530, 62, -144, 128}, {-346, 167, -112, 401}};
constexpr ArithmeticGeometry MissingOperator{{-465, 3, 195, 103}, {-285, 127, 103, 228}};

// The "00" case of the arithmetic round: a fixed strip beside a box with dark ink.
constexpr Rect DoubleZeroStrip{-121, 132, -26, 144};
constexpr uint32_t DoubleZeroChecksum = 0xF5A7AD4D;
constexpr Rect DoubleZeroBox{-96, 69, -26, 114};
constexpr int32_t DoubleZeroMinInk = 6;  // more than 5 dark pixels

constexpr TextStyle PuzzleText{Rgb(0, 0, 0), Rgb(255, 255, 255), 20, 1, true};

// Dark on the outermost rows or columns of the read rectangle: every channel at most
// 150. The box around the text is light there.
constexpr ColorRef EdgeDark = Rgb(75, 75, 75);
constexpr int32_t EdgeDarkTolerance = 75;

int32_t CountIn(const Frame& frame, const Rect& r, ColorRef color, int32_t tolerance) {
    return CountColorPixels(frame.cut(r), color, tolerance);
}

// How many pixels of the given colour lie on the outermost rows or columns of r.
int32_t CountOnEdges(const Frame& frame, const Rect& r, ColorRef color, int32_t tolerance) {
    const Rect edges[] = {{r.left, r.top, r.right, r.top},
                          {r.left, r.bottom, r.right, r.bottom},
                          {r.left, r.top, r.left, r.bottom},
                          {r.right, r.top, r.right, r.bottom}};
    int32_t count = 0;
    for (const Rect& e : edges) count += CountIn(frame, e, color, tolerance);
    return count;
}

// The puzzle text when it can be trusted: something read, every glyph known, nothing
// cut or covered at the edges. Otherwise empty, with the reason in the reading.
std::string TrustedText(const Frame& frame, const Rect& r, const GlyphIndex& glyphs, RoundReading& reading) {
    std::string& reason = reading.noAnswer;
    const std::string text = ReadPuzzleText(frame, r, glyphs);
    if (text.empty()) reason = "no text read";
    else if (text.find(UnknownGlyph) != std::string::npos) {
        reason = "unknown glyph in \"" + text + "\"";
        reading.unknownGlyphText = text;
    } else if (CountOnEdges(frame, r, PuzzleText.ink, PuzzleText.tolerance) > 0) {
        // The text goes on past the rectangle: "(7-2)x(9-3)+10" would read "(7-2)x(9-3)+1".
        reason = "text cut at the edge: \"" + text + "\"";
    } else if (CountOnEdges(frame, r, EdgeDark, EdgeDarkTolerance) > 0) {
        // A dark line across the box is the frame of a window over the text, which may
        // hide the rest of it: "76+8-(9-3)" would read "76+8".
        reason = "text covered: a dark line crosses the edge: \"" + text + "\"";
    } else {
        return text;
    }
    return {};
}

// The digits to type for an expression, or empty with the reason.
std::string ArithmeticAnswer(const Frame& frame, const Rect& r, const GlyphIndex& glyphs, RoundReading& reading) {
    std::string& reason = reading.noAnswer;
    const std::string text = TrustedText(frame, r, glyphs, reading);
    if (text.empty()) return {};
    const std::optional<int32_t> value = evaluateExact(text);
    if (!value) {
        reason = "no expression: \"" + text + "\"";
        return {};
    }
    if (*value < 0) {
        reason = "negative value of \"" + text + "\"";
        return {};
    }
    return TypedAnswer(*value, reason).value_or(std::string());
}

}  // namespace

std::string ReadPuzzleText(const Frame& frame, const Rect& rect, const GlyphIndex& glyphs) {
    return TextReader(glyphs, PuzzleGlyphSet).read(frame, rect, PuzzleText);
}

RoundReading ReadArithmeticRound(const Frame& frame, Point origin, const ReadingTables& tables) {
    RoundReading reading;
    const Rect textRect = Offset(Arithmetic.expression, origin);
    reading.checksum = ChecksumOf(frame.cut(textRect));
    // The "00" round keeps the checksum of its expression, and its answer stands at once,
    // so that two such rounds in a row are two rounds to the planner.
    const Rect box = Offset(DoubleZeroBox, origin);
    reading.settled = ChecksumOf(frame.cut(Offset(DoubleZeroStrip, origin))) == DoubleZeroChecksum &&
                      CountIn(frame, box, PuzzleText.ink, PuzzleText.tolerance) >= DoubleZeroMinInk;
    // Dark ink in the answer box is the "00" round's (typed digits are blue): beside a
    // strip whose checksum is not the known one, as a browser's colour handling leaves
    // it, the round cannot be told from an ordinary one, and the expression's value
    // would be a wrong answer.
    const bool unknownZero = !reading.settled && CountIn(frame, box, EdgeDark, EdgeDarkTolerance) >= DoubleZeroMinInk;
    if (unknownZero) reading.noAnswer = "dark ink in the answer box beside a strip that is not the \"00\" round's";
    const std::string answer = reading.settled  ? std::string("00")
                               : unknownZero    ? std::string()
                                                : ArithmeticAnswer(frame, textRect, tables.glyphs, reading);
    reading.clicks = KeyClicks(Screen::Arithmetic, origin, answer);
    reading.hint = Offset(Arithmetic.hint, origin);
    return reading;
}

RoundReading ReadMissingOperatorRound(const Frame& frame, Point origin, const ReadingTables& tables) {
    RoundReading reading;
    const Rect textRect = Offset(MissingOperator.expression, origin);
    reading.checksum = ChecksumOf(frame.cut(textRect));
    // The round's answer stands from its first reading on.
    reading.settled = true;
    const std::string text = TrustedText(frame, textRect, tables.glyphs, reading);
    // No operator that fits, no click: a guess costs points three times in four.
    std::string answer;
    if (!text.empty()) {
        if (const std::optional<int32_t> button = findMissingOperatorExact(text)) answer = std::to_string(*button);
        else reading.noAnswer = "no operator fits \"" + text + "\"";
    }
    reading.clicks = KeyClicks(Screen::MissingOperator, origin, answer);
    reading.hint = Offset(MissingOperator.hint, origin);
    return reading;
}

std::optional<Rect> ExpressionRect(Screen round) {
    if (round == Screen::Arithmetic) return Arithmetic.expression;
    if (round == Screen::MissingOperator) return MissingOperator.expression;
    return std::nullopt;
}

std::vector<Point> KeyClicks(Screen round, Point origin, const std::string& answer) {
    std::vector<Point> clicks;
    for (char c : answer)
        if (const std::optional<Point> key = KeypadOffset(round, c)) {
            const Point p{origin.x + key->x, origin.y + key->y};
            if (p.x != 0 || p.y != 0) clicks.push_back(p);
        }
    return clicks;
}

}  // namespace zandrel
