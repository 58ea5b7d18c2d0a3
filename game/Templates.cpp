/*
 * Holds the size of every template and the decoded pictures of the built-in set. Builtin decodes
 * each embedded BMP once and hands it to replace, which files it at the template's position in the
 * table; replacing the page marker also rebuilds its enlarged copies for every display scale.
 * Lookups by a template or scale with no slot return a shared empty SearchTemplate.
 */
#include "game/Templates.h"

#include <algorithm>
#include <utility>

#include "game/TemplateData.h"
#include "imaging/BmpFile.h"
#include "imaging/Rescale.h"

namespace zandrel {

namespace {

// An entry's position here is its slot in pictures_, so reordering the table moves every picture
// with it.
constexpr TemplateInfo Table[] = {
    {Template::PageMarker, 23, 23},
    {Template::YellowButtonScreen, 23, 23},
    {Template::UnplayedRound2, 17, 17},
    {Template::UnplayedRound3, 17, 17},
    {Template::UnplayedRound4, 17, 17},
    {Template::UnplayedRound5, 17, 17},
    {Template::MissingOperatorRound, 17, 17},
    {Template::ScalesRound, 17, 17},
    {Template::ScalesRoundLower, 17, 17},
    {Template::ArithmeticRound, 17, 17},
    {Template::CubeCountRound, 17, 17},
    {Template::CheckMarkScreen, 17, 17},
    {Template::RecognisedOnlyRound, 12, 10},
    {Template::ResultsScreen, 17, 17},
    {Template::GreenStripScreen, 17, 17},
    {Template::YellowBarShaded, 12, 27},
    {Template::YellowBarFlat, 12, 27},
    {Template::ResultsStripOrangeLeft, 7, 23},
    {Template::ResultsStripPale, 6, 25},
    {Template::ResultsStripYellow, 7, 25},
    {Template::GreenStrip, 20, 7},
    {Template::GreenStripShort, 16, 5},
    {Template::YellowButton, 33, 28},
    {Template::CheckMark, 21, 21},
    {Template::CheckMarkLight, 21, 21},
    {Template::Star, 15, 15},
    {Template::StarOther, 15, 15},
    {Template::ScaleBase, 16, 19},
    {Template::CandidateMarker, 10, 44},
    {Template::Pan, 43, 4},
    {Template::CubeCornerBlue, 13, 5},
    {Template::CubeCornerGreen, 13, 5},
    {Template::CubeCornerOrange, 13, 5},
    {Template::CubeCornerPurple, 13, 4},
    {Template::CubeCornerTeal, 13, 4},
    {Template::CubeCornerRed, 13, 4},
    {Template::CubeCornerGrey, 13, 5},
    {Template::CubeRightHalfBlue, 14, 11},
    {Template::CubeLeftHalfBlue, 14, 11},
    {Template::CubeRightHalfGreen, 13, 10},
    {Template::CubeLeftHalfGreen, 13, 11},
    {Template::CubeRightHalfOrange, 13, 11},
    {Template::CubeLeftHalfOrange, 13, 11},
    {Template::CubeRightHalfPurple, 13, 11},
    {Template::CubeLeftHalfPurple, 13, 11},
    {Template::CubeRightHalfTeal, 13, 11},
    {Template::CubeLeftHalfTeal, 13, 11},
    {Template::CubeRightHalfRed, 13, 11},
    {Template::CubeLeftHalfRed, 13, 11},
    {Template::CubeLeftHalfGrey, 13, 11},
    {Template::CubeRightHalfGrey, 13, 11},
};

// Linear search over the table; a Template value cast from an id absent from it gives nullopt.
std::optional<size_t> IndexOf(Template t) {
    for (size_t i = 0; i < std::size(Table); ++i)
        if (Table[i].name == t) return i;
    return std::nullopt;
}

}  // namespace

std::span<const TemplateInfo> AllTemplates() { return Table; }

// Matches the raw id against every entry, so an embedded file whose id has no entry yields
// nullopt.
std::optional<Template> TemplateWithId(int32_t id) {
    for (const TemplateInfo& t : Table)
        if (IdOf(t.name) == id) return t.name;
    return std::nullopt;
}

// One empty picture per table entry, so every slot exists before replace fills any.
TemplateSet::TemplateSet() : pictures_(std::size(Table)) {}

const TemplateSet& TemplateSet::Builtin() {
    // Static local built on the first call; the lambda lets the set be filled before it becomes
    // const.
    static const TemplateSet builtin = [] {
        TemplateSet set;
        // Embedded files whose id names no template are skipped; a file that ReadBmp refuses
        // leaves its template with an empty picture.
        for (const EmbeddedTemplate& e : EmbeddedTemplates())
            if (const std::optional<Template> t = TemplateWithId(e.id)) set.replace(*t, ReadBmp(e.data, e.size).picture);
        return set;
    }();
    return builtin;
}

const SearchTemplate& TemplateSet::operator[](Template t) const {
    static const SearchTemplate none;
    const std::optional<size_t> i = IndexOf(t);
    // A template missing from the table gets the shared empty template rather than an out-of-range
    // slot.
    return i ? pictures_[*i] : none;
}

const SearchTemplate& TemplateSet::scaledPageMarker(int32_t scalePercent) const {
    static const SearchTemplate none;
    // Only the exact percentages in PageScales match; 120, for example, returns the empty
    // template.
    for (size_t i = 0; i < std::size(PageScales); ++i)
        if (PageScales[i] == scalePercent) return scaledPageMarkers_[i];
    return none;
}

void TemplateSet::replace(Template t, Picture picture) {
    const std::optional<size_t> i = IndexOf(t);
    if (!i) return;
    pictures_[*i] = SearchTemplate(std::move(picture));
    if (t != Template::PageMarker) return;
    // Enlarged once, here: a page drawn at a display's scale is looked for pass after pass.
    const Picture& marker = pictures_[*i].picture();
    for (size_t k = 0; k < std::size(PageScales); ++k)
        scaledPageMarkers_[k] = marker ? SearchTemplate(Enlarge(marker, PageScales[k])) : SearchTemplate();
}

}  // namespace zandrel
