// The screens of the game, by the game-type code the locate pass sets, and the status
// string every reading returns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zandrel {

namespace GameType {
constexpr int32_t None = 0;             // nothing recognised
constexpr int32_t ButtonScreen = 1;     // a screen with a button, status index 1
constexpr int32_t UnplayedFirst = 2;    // 2 to 5: rounds the program does not play
constexpr int32_t UnplayedLast = 5;
constexpr int32_t MissingOperator = 6;  // an equation with one operator left blank
constexpr int32_t Scales = 7;           // balance scales and a row of candidate items
constexpr int32_t Arithmetic = 8;       // an expression whose value is typed on a keypad
constexpr int32_t CubeCount = 9;        // a pile of cubes whose number is typed on a keypad
constexpr int32_t CheckMark = 10;       // a screen with the element of status index 2
constexpr int32_t RecognisedOnly = 11;  // a round recognised but not read
constexpr int32_t Results = 12;         // the results screen at the end of a game
constexpr int32_t Strip = 13;           // a screen with the element of status index 0
constexpr int32_t Bar = 14;             // a screen with a button, status index 3
}  // namespace GameType

// Whether the round's answer is a list of clicks (keypad or operator buttons).
constexpr bool AnswersWithClicks(int32_t code) {
    return code == GameType::MissingOperator || code == GameType::Arithmetic || code == GameType::CubeCount;
}

// Eight characters; index i (0 to 4) is 'X' while the control of button region i shows.
using StatusString = std::string;
constexpr int StatusLength = 8;
inline StatusString BlankStatus() { return StatusString(StatusLength, '.'); }

// Action codes: 0 to 4 press the control in region i, 7 clicks the solution points.
using ActionList = std::vector<int32_t>;
constexpr int32_t ClickSolution = 7;

}  // namespace zandrel
