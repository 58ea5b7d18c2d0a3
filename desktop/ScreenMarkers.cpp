#include "desktop/ScreenMarkers.h"

namespace zandrel {

namespace {

constexpr ScreenMarker Markers[] = {
    {Template::YellowButtonScreen, 25, Screen::YellowButton, {0, 0}},
    {Template::UnplayedRound2, 10, Screen::UnplayedRound2, {0, 0}},
    {Template::UnplayedRound3, 10, Screen::UnplayedRound3, {0, 0}},
    {Template::UnplayedRound4, 10, Screen::UnplayedRound4, {0, 0}},
    {Template::UnplayedRound5, 10, Screen::UnplayedRound5, {0, 0}},
    {Template::MissingOperatorRound, 10, Screen::MissingOperator, {0, 0}},
    {Template::ScalesRound, 10, Screen::Scales, {0, 0}},
    {Template::ScalesRoundLower, 10, Screen::Scales, {67, -13}},  // off to the lower left of the origin
    {Template::ArithmeticRound, 25, Screen::Arithmetic, {0, 0}},
    {Template::CubeCountRound, 10, Screen::CubeCount, {0, 0}},
    {Template::CheckMarkScreen, 25, Screen::CheckMark, {0, 0}},
    {Template::RecognisedOnlyRound, 25, Screen::RecognisedOnly, {0, 0}},
    {Template::ResultsScreen, 25, Screen::Results, {0, 0}},  // the results screen when its strip test fails
    {Template::GreenStripScreen, 25, Screen::GreenStrip, {0, 0}},
    {Template::YellowBarShaded, 25, Screen::YellowBar, {0, 0}},
    {Template::YellowBarFlat, 25, Screen::YellowBar, {0, 0}},
};

constexpr Template StripTemplates[] = {
    Template::ResultsStripOrangeLeft,
    Template::ResultsStripPale,
    Template::ResultsStripYellow,
};

constexpr ColorCountTest TextTests[] = {
    {{35, -8, 140, 10}, Rgb(33, 33, 33), 5, 50},  // dark grey text of the panel
    {{35, -8, 140, 10}, Rgb(0, 0, 0), 5, 50},     // black text of the panel
};

constexpr ColorCountTest OrangeTests[] = {
    {{20, 12, 30, 28}, Rgb(255, 150, 0), 35, 10},  // orange below the match point
    {{20, -23, 30, -7}, Rgb(255, 150, 0), 35, 10},  // orange above the match point
};

}  // namespace

std::span<const ScreenMarker> ScreenMarkers() { return Markers; }
std::span<const Template> ResultsStripTemplates() { return StripTemplates; }
std::span<const ColorCountTest> ResultsTextTests() { return TextTests; }
std::span<const ColorCountTest> ResultsOrangeTests() { return OrangeTests; }

}  // namespace zandrel
