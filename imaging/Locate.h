// Searching a template in a rectangle of a frame, with the match reported in the
// frame's coordinates.
#pragma once

#include <optional>

#include "imaging/Frame.h"
#include "imaging/TemplateSearch.h"

namespace zandrel {

// The centre of the first match of the template in the rectangle of the frame. On a
// sampled page the rectangle is searched as sampled, and a match counts where the
// capture bears the sampling out under the match itself, or where every placement of
// the doubled pixels the capture allows would match the template there too.
std::optional<Point> FindInFrame(const Frame& frame, const SearchTemplate& templ, const Rect& rect, MatchRule rule);

// The centre of the first match in the rectangle of a picture, in the picture's
// coordinates.
std::optional<Point> FindInPicture(const Picture& picture, const SearchTemplate& templ, const Rect& rect, MatchRule rule);

}  // namespace zandrel
