// The arithmetic round (code 8): an expression typed as its value on a keypad; and the
// missing-operator round (code 6): an equation whose blank operator is one of four
// buttons.
#include <algorithm>
#include <string>

#include "desktop/GameScreen.h"
#include "imaging/Checksum.h"
#include "imaging/ColorSearch.h"
#include "platform/Random.h"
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

std::string WithoutUnreadGlyphs(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    return text;
}

}  // namespace

void readArithmeticRound(GameScreen& screen, RoundData& round) {
    const Point o{screen.originX, screen.originY};
    const WindowHandle window = screen.gameWindow;
    round.clickList.clear();
    round.roundChecksum = RegionChecksum(window, Offset(Code8.expression, o), false);
    const std::string text = WithoutUnreadGlyphs(screen.readText(Offset(Code8.expression, o), TextInk, TextTolerance));
    std::string answer = std::to_string(evaluateSum(resolveParentheses(text)));
    if (RegionChecksum(window, Offset(DoubleZeroStrip, o), false) == DoubleZeroChecksum &&
        CountColorInWindow(window, TextInk, Offset(DoubleZeroBox, o), TextTolerance) >= DoubleZeroMinInk) {
        answer = "00";
        round.roundChecksum = 0;
    }
    enterKeys(screen, round, answer, GameType::Arithmetic);
    screen.captureSnapshot(Offset(Code8.hint, o));
    if (round.roundChecksum != round.lastChecksumArithmetic && answer != "00") round.clickList.clear();
    round.lastChecksumArithmetic = round.roundChecksum;
}

void readMissingOperatorRound(GameScreen& screen, RoundData& round) {
    const Point o{screen.originX, screen.originY};
    round.roundChecksum = RegionChecksum(screen.gameWindow, Offset(Code6.expression, o), false);
    const std::string text = WithoutUnreadGlyphs(screen.readText(Offset(Code6.expression, o), TextInk, TextTolerance));
    round.clickList.clear();
    std::string answer = findMissingOperator(text);
    if (answer.empty()) answer = std::string(1, char('0' + platform::CurrentRandom().next() % 4));  // a guess beats no answer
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
