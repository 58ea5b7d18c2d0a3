// The game's template pictures by name: small pictures of spots of its screens, kept as
// BMP files resources/templates/<id>.bmp and embedded in the program. Each id is
// written once, here; the pictures are decoded once, into a TemplateSet.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "imaging/TemplateSearch.h"
#include "platform/Picture.h"

namespace zandrel {

enum class Template : int32_t {
    // The site's page marker: a white house-shaped symbol on dark navy.
    PageMarker = 988,

    // Screen markers: which screen shows, and where its origin lies.
    YellowButtonScreen = 994,    // a bright blue frame corner, white inside
    UnplayedRound2 = 217,        // pale blue with darker blue vertical stripes
    UnplayedRound3 = 216,        // pale blue with a mid-blue wedge
    UnplayedRound4 = 214,        // pale green with a mid-green Y-shaped line
    UnplayedRound5 = 211,        // green with a lighter green rounded area
    MissingOperatorRound = 210,  // cream shading into light yellow
    ScalesRound = 205,           // salmon with lighter pink shapes
    ScalesRoundLower = 209,      // light salmon with a darker wedge, left of and below the origin
    ArithmeticRound = 203,       // cream with a golden diagonal band
    CubeCountRound = 183,        // pale pink with a darker pink chevron
    CheckMarkScreen = 176,       // grey with two pale yellow half discs at the sides
    RecognisedOnlyRound = 157,   // a small dark round object on yellow
    ResultsScreen = 180,         // greys with pale yellow spots
    GreenStripScreen = 171,      // grey with pale yellow spots and a pink corner
    YellowBarShaded = 173,       // a vertical yellow gradient bar with orange end caps
    YellowBarFlat = 174,         // a flat yellow bar with orange end caps

    // The results screen's strip beside its panel.
    ResultsStripOrangeLeft = 998,  // yellow strip with an orange left edge
    ResultsStripPale = 997,        // pale yellow strip with an orange edge
    ResultsStripYellow = 996,      // yellow strip with an orange edge

    // Controls between rounds.
    GreenStrip = 172,       // a light green strip with a dark green edge, on white
    GreenStripShort = 175,  // the same, shorter
    YellowButton = 995,     // a yellow button face with orange upper and lower edges
    CheckMark = 177,        // a white check mark on green
    CheckMarkLight = 178,   // the same on a lighter green
    Star = 181,             // a yellow star on a dark background
    StarOther = 182,        // the same, another background

    // The scales round.
    ScaleBase = 206,
    CandidateMarker = 207,
    Pan = 208,

    // The cube-count round: the front corner of a cube's top face, whole or one half
    // (a half stands 10 pixels beside the corner it belongs to), in each cube colour.
    CubeCornerBlue = 184,
    CubeCornerGreen = 185,
    CubeCornerOrange = 186,
    CubeCornerPurple = 187,
    CubeCornerTeal = 188,
    CubeCornerRed = 189,
    CubeCornerGrey = 190,
    CubeRightHalfBlue = 191,
    CubeLeftHalfBlue = 192,
    CubeRightHalfGreen = 193,
    CubeLeftHalfGreen = 196,
    CubeRightHalfOrange = 194,
    CubeLeftHalfOrange = 195,
    CubeRightHalfPurple = 198,
    CubeLeftHalfPurple = 197,
    CubeRightHalfTeal = 199,
    CubeLeftHalfTeal = 200,
    CubeRightHalfRed = 204,
    CubeLeftHalfRed = 201,
    CubeLeftHalfGrey = 202,
    CubeRightHalfGrey = 1202,  // one of our own: the game's pictures have none
};

constexpr int32_t IdOf(Template t) { return int32_t(t); }

struct TemplateInfo {
    Template name;
    int32_t width;
    int32_t height;
};

// Every template with the size its picture must have.
std::span<const TemplateInfo> AllTemplates();
// The template of that id, if the game has one.
std::optional<Template> TemplateWithId(int32_t id);

// The display scales a page may be drawn at besides one to one, in percent, in the
// order they are tried.
constexpr int32_t PageScales[] = {125, 150, 175, 200};

// The pictures of the templates, ready for searching.
class TemplateSet {
public:
    // Without pictures: every search finds nothing.
    TemplateSet();
    // The program's own, decoded once at first use.
    static const TemplateSet& Builtin();

    const SearchTemplate& operator[](Template t) const;
    // The page marker as a browser draws it on a display scaled to one of PageScales;
    // no picture for another scale.
    const SearchTemplate& scaledPageMarker(int32_t scalePercent) const;
    // Puts a picture of its own in the template's place (tools and tests); no picture
    // leaves the template without one.
    void replace(Template t, Picture picture);

private:
    std::vector<SearchTemplate> pictures_;  // in the order of AllTemplates()
    std::array<SearchTemplate, std::size(PageScales)> scaledPageMarkers_;
};

}  // namespace zandrel
