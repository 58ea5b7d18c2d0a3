// The scale a page is drawn at, told from the page itself: a browser on a scaled
// display draws the site's page marker, and the browser frame around the page, that
// many times larger. Read where the platform does not say how the display is scaled,
// and for a capture on its own.
#pragma once

#include <cstdint>
#include <optional>

#include "imaging/TemplateSearch.h"
#include "platform/Picture.h"

namespace zandrel {

using platform::Picture;

// The scales tried, in percent, in this order.
constexpr int32_t PageScalesTried[] = {125, 150, 175, 200};

// The picture made larger by the scale (percent above 100) as browsers enlarge
// pictures: each pixel mixed from the four nearest ones of the original.
Picture EnlargePicture(const Picture& picture, int32_t scalePercent);

// The first scale tried at which the window capture shows the page marker, enlarged
// as the browser enlarges it, where a page drawn at that scale shows it; nothing when
// none does (a page drawn one to one included).
std::optional<int32_t> FindPageScale(const Picture& window, const Picture& pageMarker);

}  // namespace zandrel
