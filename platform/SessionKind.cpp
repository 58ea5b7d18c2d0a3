/*
 * Picks the window system from two environment values.
 */
#include "platform/SessionKind.h"

#include <cstdlib>

namespace zandrel::platform {

// A recognised forced value wins; otherwise any non-empty WAYLAND_DISPLAY means Wayland.
SessionKind ChooseSessionKind(std::string_view waylandDisplay, std::string_view forced) {
    if (forced == "x11") return SessionKind::X11;
    if (forced == "wayland") return SessionKind::Wayland;
    return waylandDisplay.empty() ? SessionKind::X11 : SessionKind::Wayland;
}

SessionKind CurrentSessionKind() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* forced = std::getenv("ZANDREL_SESSION");
    // Unset variables count as empty strings.
    return ChooseSessionKind(wayland ? wayland : "", forced ? forced : "");
}

}  // namespace zandrel::platform
