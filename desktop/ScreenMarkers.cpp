#include "desktop/ScreenMarkers.h"

namespace zandrel {

namespace {

constexpr ScreenMarker Markers[] = {
    {994, 25, 1, {0, 0}},     // 23 x 23 bright blue frame corner, lighter blue rounded inner edge, white inside
    {217, 10, 2, {0, 0}},     // pale blue with darker blue vertical stripes
    {216, 10, 3, {0, 0}},     // pale blue with a mid-blue wedge
    {214, 10, 4, {0, 0}},     // pale green with a mid-green Y-shaped line
    {211, 10, 5, {0, 0}},     // green with a lighter green rounded area
    {210, 10, 6, {0, 0}},     // cream shading into light yellow
    {205, 10, 7, {0, 0}},     // salmon with lighter pink shapes
    {209, 10, 7, {67, -13}},  // light salmon with a darker salmon wedge, off to the lower left of the origin
    {203, 25, 8, {0, 0}},     // cream with a golden diagonal band
    {183, 10, 9, {0, 0}},     // pale pink with a darker pink chevron
    {176, 25, 10, {0, 0}},    // grey with two pale yellow half discs at the sides
    {157, 25, 11, {0, 0}},    // 12 x 10 small dark round object on a yellow background
    {180, 25, 12, {0, 0}},    // greys with pale yellow spots (results screen without the strip test)
    {171, 25, 13, {0, 0}},    // grey with pale yellow spots and a pink corner
    {173, 25, 14, {0, 0}},    // 12 x 27 vertical yellow gradient bar with orange end caps
    {174, 25, 14, {0, 0}},    // 12 x 27 flat yellow bar with orange end caps
};

constexpr int32_t StripTemplates[] = {
    998,  // 7 x 23 yellow strip with an orange left edge
    997,  // 6 x 25 pale yellow strip with an orange edge
    996,  // 7 x 25 yellow strip with an orange edge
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
std::span<const int32_t> ResultsStripTemplates() { return StripTemplates; }
std::span<const ColorCountTest> ResultsTextTests() { return TextTests; }
std::span<const ColorCountTest> ResultsOrangeTests() { return OrangeTests; }

}  // namespace zandrel
