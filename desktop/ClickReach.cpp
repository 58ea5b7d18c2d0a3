#include "desktop/ClickReach.h"

#include <algorithm>
#include <cstdint>

namespace zandrel {

namespace {

// Window trees are shallow; the bound only keeps a parent loop of a broken desktop
// from holding the user-interface thread.
constexpr int MaxDepth = 256;

int32_t ClampToInt32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

bool ClickReaches(const platform::Desktop& desktop, platform::WindowHandle window, Point screen) {
    if (window == 0) return false;
    platform::WindowHandle at = desktop.windowFromPoint(screen);
    for (int depth = 0; depth < MaxDepth && at != 0; ++depth) {
        if (at == window) return true;
        at = desktop.parentWindow(at);
    }
    return false;
}

bool ClickReachesWindowPoint(const platform::Desktop& desktop, platform::WindowHandle window, Point windowPoint) {
    Rect outer;
    if (window == 0 || !desktop.windowRect(window, outer)) return false;
    const Point screen{ClampToInt32(int64_t(outer.left) + windowPoint.x), ClampToInt32(int64_t(outer.top) + windowPoint.y)};
    return ClickReaches(desktop, window, screen);
}

}  // namespace zandrel
