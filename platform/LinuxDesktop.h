// The Linux program's desktop, opened for the session it runs in: X11's, or a Wayland
// session's through the portals (platform/SessionKind.h says which).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Desktop.h"
#include "platform/Input.h"
#include "platform/SessionKind.h"

namespace zandrel::platform {

class X11Desktop;

struct LinuxDesktop {
    SessionKind kind = SessionKind::X11;
    std::shared_ptr<Desktop> desktop;  // null when it could not be opened
    Input* input = nullptr;            // the same object's input side
    X11Desktop* x11 = nullptr;         // set on X11 only
    // Why it could not be opened; empty when it was.
    std::string problem;
    // What works only in part (no input reaches the compositor, say); empty when all does.
    std::string limitation;
};

// The file beside the settings file that keeps the screen-cast portal's restore token.
inline constexpr const char* ScreenCastTokenFileName = "ScreenCast.token";

// Opens the session's desktop. On Wayland the portal's restore token is read from and
// kept in tokenFile, so that the player chooses the monitor once.
LinuxDesktop OpenLinuxDesktop(SessionKind kind, const std::filesystem::path& tokenFile);

}  // namespace zandrel::platform
