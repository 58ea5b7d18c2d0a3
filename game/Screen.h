// The game's screens, as the locate pass tells them apart by their markers, and the
// controls the player presses between rounds. A screen's number is its game-type
// code, as the tools and the traces report it.
#pragma once

#include <cstdint>
#include <optional>

namespace zandrel {

enum class Screen : int32_t {
    Unrecognised = 0,     // nothing recognised
    YellowButton = 1,     // a screen with the yellow button
    UnplayedRound2 = 2,   // 2 to 5: rounds the program does not play
    UnplayedRound3 = 3,
    UnplayedRound4 = 4,
    UnplayedRound5 = 5,
    MissingOperator = 6,  // an equation with one operator left blank, and four operator buttons
    Scales = 7,           // balance scales loaded with items, and a row of candidates
    Arithmetic = 8,       // an expression whose value is typed on a keypad
    CubeCount = 9,        // a pile of cubes whose number is typed on a keypad
    CheckMark = 10,       // a screen with the check mark
    RecognisedOnly = 11,  // a round recognised but not read
    Results = 12,         // the results screen at the end of a game
    GreenStrip = 13,      // a screen with the green strip
    YellowBar = 14,       // a screen with the yellow bar
};

constexpr int32_t CodeOf(Screen s) { return int32_t(s); }

// The rounds the program reads and answers.
constexpr bool IsPlayedRound(Screen s) {
    return s == Screen::MissingOperator || s == Screen::Scales || s == Screen::Arithmetic || s == Screen::CubeCount;
}
// The rounds whose answer is a list of clicks (keypad or operator buttons).
constexpr bool AnswersWithClicks(Screen s) {
    return s == Screen::MissingOperator || s == Screen::Arithmetic || s == Screen::CubeCount;
}
constexpr bool IsUnplayedRound(Screen s) { return CodeOf(s) >= 2 && CodeOf(s) <= 5; }

// The controls the player presses between rounds. Each belongs to one screen, and its
// number is its index in the status text.
enum class Control : int32_t {
    GreenStrip = 0,
    YellowButton = 1,
    CheckMark = 2,
    YellowBar = 3,
    PlayAgain = 4,
};
constexpr int32_t ControlCount = 5;

constexpr int32_t IndexOf(Control c) { return int32_t(c); }

// The control a screen shows, if it has one.
constexpr std::optional<Control> ControlOf(Screen s) {
    switch (s) {
    case Screen::GreenStrip: return Control::GreenStrip;
    case Screen::YellowButton: return Control::YellowButton;
    case Screen::CheckMark: return Control::CheckMark;
    case Screen::YellowBar: return Control::YellowBar;
    case Screen::Results: return Control::PlayAgain;
    default: return std::nullopt;
    }
}

}  // namespace zandrel
