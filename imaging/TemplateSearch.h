// Finding a small template picture inside a picture.
//
// Candidates are the template's top-left corners, tried row by row from the top and
// within a row from the left; the first candidate whose pixels all lie within
// ColorTolerance of the template's (per channel) is the result, reported as the centre
// of the match: (x + w / 2, y + h / 2). When either picture is paletted, colours must
// be equal and the tolerance is not applied.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace zandrel {

// Per-channel tolerance of FindTemplate, FindTemplateWithBudget and FindColorPixel.
// A caller sets it immediately before its searches and back to 0 after them, through
// a ScopedColorTolerance so that no early return leaves it changed.
extern int32_t ColorTolerance;

// Sets ColorTolerance for the searches of one scope and back to 0 when the scope ends,
// however it ends. Scopes do not nest: the inner one's end would reset the outer's.
class ScopedColorTolerance {
public:
    explicit ScopedColorTolerance(int32_t tolerance) { ColorTolerance = tolerance; }
    ~ScopedColorTolerance() { ColorTolerance = 0; }
    ScopedColorTolerance(const ScopedColorTolerance&) = delete;
    ScopedColorTolerance& operator=(const ScopedColorTolerance&) = delete;
};

// True and `out` = centre of the first match; false (out unchanged) when the template
// is nowhere, larger than the picture, or either picture is missing.
bool FindTemplate(const Picture& picture, const Picture& templ, Point& out);

// As FindTemplate, but a candidate may have up to MismatchBudget(percent, w, h)
// mismatching pixels.
bool FindTemplateWithBudget(const Picture& picture, const Picture& templ, Point& out, int32_t percent);

// percent / 100 x (w x h), computed in floating point, rounded to single precision,
// truncated toward zero: 15 % of a 23 x 23 template is 79.
int64_t MismatchBudget(int32_t percent, int32_t width, int32_t height);

}  // namespace zandrel
