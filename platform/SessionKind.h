// Which window system the Linux program works on: a Wayland session's own (through
// the desktop portals) or X11's. A Wayland session is the choice wherever one runs
// (WAYLAND_DISPLAY set); the player may force either (ZANDREL_SESSION=x11 or wayland),
// for X11 browsers under XWayland, say.
#pragma once

#include <string_view>

namespace zandrel::platform {

enum class SessionKind { X11, Wayland };

// The session for the environment's WAYLAND_DISPLAY and ZANDREL_SESSION values (empty
// when unset). A forced value other than "x11" or "wayland" counts as not forced.
SessionKind ChooseSessionKind(std::string_view waylandDisplay, std::string_view forced);

// The choice for the running process's environment.
SessionKind CurrentSessionKind();

}  // namespace zandrel::platform
