// The scale a page is drawn at, told from the page itself: a browser on a scaled
// display draws the site's page marker, and the browser frame around the page, that
// many times larger. Read where the platform does not say how the display is scaled,
// and for a capture on its own.
#pragma once

#include <cstdint>
#include <optional>

#include "game/Templates.h"
#include "platform/Picture.h"

namespace zandrel {

using platform::Picture;

// The first display scale (game/Templates.h PageScales) at which the window capture
// shows the page marker, enlarged as the browser enlarges it, where a page drawn at that
// scale shows it; nothing when none does (a page drawn one to one included).
std::optional<int32_t> FindPageScale(const Picture& window, const TemplateSet& templates);

}  // namespace zandrel
