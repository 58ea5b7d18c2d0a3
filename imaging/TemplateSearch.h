// Finding a small template picture inside a picture.
//
// Candidates are the template's top-left corners, tried row by row from the top and
// within a row from the left; the first candidate whose pixels lie within the rule's
// tolerance of the template's (per channel), but for as many as its budget allows, is
// the result, reported as the centre of the match: (x + w / 2, y + h / 2). When either
// picture is paletted, colours must be equal and the tolerance is not applied.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace zandrel {

// How closely a template must match.
struct MatchRule {
    int32_t tolerance = 0;      // per channel, 0 to 255
    int32_t budgetPercent = 0;  // pixels that may mismatch, in percent of the template's
};

// A template with the order its pixels are compared in, worked out once: the game's
// templates are searched over and over. Immutable; copies share the pixels.
class SearchTemplate {
public:
    SearchTemplate() = default;
    explicit SearchTemplate(Picture picture);

    const Picture& picture() const;
    int32_t width() const { return picture().width(); }
    int32_t height() const { return picture().height(); }
    explicit operator bool() const { return bool(picture()); }

    struct Prepared;
    const Prepared* prepared() const { return prepared_.get(); }

private:
    std::shared_ptr<const Prepared> prepared_;
};

// The centre of the first match; nothing when the template is nowhere, larger than the
// picture, or either picture is missing.
std::optional<Point> FindTemplate(const Picture& picture, const SearchTemplate& templ, MatchRule rule);
// The same within `area` of the picture, the result relative to the area's corner: as a
// search of the area cut out (black past the picture's edge), without the copy.
std::optional<Point> FindTemplate(const Picture& picture, const Rect& area, const SearchTemplate& templ, MatchRule rule);
// The same for a template made on the spot (prepared for this one search).
std::optional<Point> FindTemplate(const Picture& picture, const Picture& templ, MatchRule rule);

// percent / 100 x (w x h), computed in floating point, rounded to single precision,
// truncated toward zero: 15 % of a 23 x 23 template is 79.
int64_t MismatchBudget(int32_t percent, int32_t width, int32_t height);

}  // namespace zandrel
