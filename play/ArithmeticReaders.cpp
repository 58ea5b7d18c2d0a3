// The arithmetic round (code 8): an expression typed as its value on a keypad; and the
// missing-operator round (code 6): an equation whose blank operator is one of four
// buttons.
#include <optional>
#include <string>

#include "desktop/GameScreen.h"
#include "imaging/Checksum.h"
#include "imaging/ColorSearch.h"
#include "imaging/GlyphTable.h"
#include "play/ExpressionEvaluator.h"
#include "play/RoundReaders.h"

namespace zandrel {

namespace {

// Relative to the origin (X, Y).
struct ArithmeticGeometry {
    Rect expression;  // text and checksum of the puzzle
    Rect hint;        // the keypad, shown as the hint picture
};
constexpr ArithmeticGeometry Code8{{-530, 62, -144, 128}, {-346, 167, -112, 401}};
constexpr ArithmeticGeometry Code6{{-465, 3, 195, 103}, {-285, 127, 103, 228}};

// The "00" case of the arithmetic round: a fixed strip beside a box with dark ink.
constexpr Rect DoubleZeroStrip{-121, 132, -26, 144};
constexpr uint32_t DoubleZeroChecksum = 0xF5A7AD4D;
constexpr Rect DoubleZeroBox{-96, 69, -26, 114};
constexpr int32_t DoubleZeroMinInk = 6;  // more than 5 dark pixels

constexpr ColorRef TextInk = Rgb(0, 0, 0);
constexpr int32_t TextTolerance = 20;

// The planner clicks at most three keys of an answer.
constexpr size_t MaxTypedDigits = 3;

// Dark on the outermost rows or columns of the read rectangle: every channel at most
// 150. The box around the text is light there.
constexpr ColorRef EdgeDark = Rgb(75, 75, 75);
constexpr int32_t EdgeDarkTolerance = 75;

// How many pixels of the given colour lie on the outermost rows or columns of r.
int32_t CountOnEdges(WindowHandle window, const Rect& r, ColorRef color, int32_t tolerance) {
    const Rect edges[] = {{r.left, r.top, r.right, r.top},
                          {r.left, r.bottom, r.right, r.bottom},
                          {r.left, r.top, r.left, r.bottom},
                          {r.right, r.top, r.right, r.bottom}};
    int32_t count = 0;
    for (const Rect& e : edges) count += CountColorInWindow(window, color, e, tolerance);
    return count;
}

// The puzzle text when it can be trusted: something read, every glyph known, nothing
// cut or covered at the edges. Otherwise empty, with the reason in round.noAnswer.
std::string TrustedText(GameScreen& screen, const Rect& r, RoundData& round) {
    std::string& reason = round.noAnswer;
    const std::string text = screen.readText(r, TextInk, TextTolerance);
    if (text.empty()) reason = "no text read";
    else if (text.find(UnknownGlyph) != std::string::npos) {
        reason = "unknown glyph in \"" + text + "\"";
        round.unknownGlyphText = text;
    } else if (CountOnEdges(screen.gameWindow, r, TextInk, TextTolerance) > 0) {
        // The text goes on past the rectangle: "(7-2)x(9-3)+10" would read "(7-2)x(9-3)+1".
        reason = "text cut at the edge: \"" + text + "\"";
    } else if (CountOnEdges(screen.gameWindow, r, EdgeDark, EdgeDarkTolerance) > 0) {
        // A dark line across the box is the frame of a window over the text, which may
        // hide the rest of it: "76+8-(9-3)" would read "76+8".
        reason = "text covered: a dark line crosses the edge: \"" + text + "\"";
    } else {
        return text;
    }
    return {};
}

// The digits to type for an expression, or empty with the reason.
std::string ArithmeticAnswer(GameScreen& screen, const Rect& r, RoundData& round) {
    std::string& reason = round.noAnswer;
    const std::string text = TrustedText(screen, r, round);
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
    std::string answer = std::to_string(*value);
    if (answer.size() > MaxTypedDigits) {
        reason = "more than three digits: " + answer;
        return {};
    }
    return answer;
}

}  // namespace

void readArithmeticRound(GameScreen& screen, RoundData& round) {
    const Point o{screen.originX, screen.originY};
    const WindowHandle window = screen.gameWindow;
    const Rect textRect = Offset(Code8.expression, o);
    round.clickList.clear();
    round.noAnswer.clear();
    round.unknownGlyphText.clear();
    round.roundChecksum = RegionChecksum(window, textRect, false);
    // The "00" round keeps the checksum of its expression, so that two such rounds in a
    // row are two rounds to the planner.
    const bool doubleZero = RegionChecksum(window, Offset(DoubleZeroStrip, o), false) == DoubleZeroChecksum &&
                            CountColorInWindow(window, TextInk, Offset(DoubleZeroBox, o), TextTolerance) >= DoubleZeroMinInk;
    const std::string answer = doubleZero ? std::string("00") : ArithmeticAnswer(screen, textRect, round);
    enterKeys(screen, round, answer, GameType::Arithmetic);
    screen.captureSnapshot(Offset(Code8.hint, o));
    if (round.roundChecksum != round.lastChecksumArithmetic && !doubleZero) round.clickList.clear();
    round.lastChecksumArithmetic = round.roundChecksum;
}

void readMissingOperatorRound(GameScreen& screen, RoundData& round) {
    const Point o{screen.originX, screen.originY};
    const Rect textRect = Offset(Code6.expression, o);
    round.roundChecksum = RegionChecksum(screen.gameWindow, textRect, false);
    round.noAnswer.clear();
    round.unknownGlyphText.clear();
    const std::string text = TrustedText(screen, textRect, round);
    round.clickList.clear();
    // No operator that fits, no click: a guess costs points three times in four.
    std::string answer;
    if (!text.empty()) {
        if (const std::optional<int32_t> button = findMissingOperatorExact(text)) answer = std::to_string(*button);
        else round.noAnswer = "no operator fits \"" + text + "\"";
    }
    screen.captureSnapshot(Offset(Code6.hint, o));
    enterKeys(screen, round, answer, GameType::MissingOperator);
}

Rect ExpressionRect(int32_t code) {
    if (code == GameType::Arithmetic) return Code8.expression;
    if (code == GameType::MissingOperator) return Code6.expression;
    return Rect{0, 0, -1, -1};
}

void enterKeys(const GameScreen& screen, RoundData& round, const std::string& answer, int32_t keypad) {
    for (char c : answer) {
        const Point p = screen.keypadPoint(keypad, c);
        if (p.x != 0 || p.y != 0) round.clickList.push_back(p);
    }
}

}  // namespace zandrel
