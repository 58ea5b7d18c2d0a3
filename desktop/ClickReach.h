// Whether a click at a screen point reaches a window: another window over it there
// (a dialog, a notification, the program's own window) would take the click instead.
#pragma once

#include "platform/Desktop.h"
#include "platform/Geometry.h"

namespace zandrel {

// The window under the screen point is the window itself or one of its descendants.
// False for no window (0).
bool ClickReaches(const platform::Desktop& desktop, platform::WindowHandle window, Point screen);

// The same for a point in the window's coordinates (from its outer top-left corner),
// with the window where it stands now; false when the window is gone.
bool ClickReachesWindowPoint(const platform::Desktop& desktop, platform::WindowHandle window, Point windowPoint);

}  // namespace zandrel
