/*
 * Opens the Linux desktop for the given session kind: Wayland when it was asked for and built in,
 * X11 otherwise. On success the result holds the desktop in a shared pointer and the same object,
 * through raw pointers, as input and, on X11, as the X11 view. A failure leaves desktop null with
 * problem set.
 */
#include "platform/LinuxDesktop.h"

#include "platform/x11/X11Desktop.h"
#ifdef ZANDREL_HAVE_WAYLAND
#include "platform/wayland/RestoreToken.h"
#include "platform/wayland/WaylandDesktop.h"
#endif

namespace zandrel::platform {

namespace {

LinuxDesktop OpenWayland([[maybe_unused]] const std::filesystem::path& tokenFile) {
    LinuxDesktop out;
    out.kind = SessionKind::Wayland;
#ifdef ZANDREL_HAVE_WAYLAND
    auto desktop = std::make_shared<WaylandDesktop>(ReadRestoreToken(tokenFile));
    if (!desktop->isOpen()) {
        out.problem = "cannot see the Wayland desktop: " + desktop->problem();
        return out;
    }
    if (!desktop->restoreToken().empty() && !WriteRestoreToken(tokenFile, desktop->restoreToken()))
        out.limitation = "the monitor's choice cannot be kept in " + tokenFile.string();
    if (!desktop->canClick()) out.limitation = "cannot click: " + desktop->inputProblem();
    // The raw pointers are taken before the shared pointer is moved into out, which then keeps the
    // object alive for them.
    out.input = desktop.get();
    out.desktop = std::move(desktop);
#else
    out.problem = "this build has no Wayland backend (ZANDREL_SESSION=x11 uses X11 browsers under XWayland)";
#endif
    return out;
}

}  // namespace

LinuxDesktop OpenLinuxDesktop(SessionKind kind, const std::filesystem::path& tokenFile) {
    if (kind == SessionKind::Wayland) return OpenWayland(tokenFile);
    LinuxDesktop out;
    auto desktop = std::make_shared<X11Desktop>();
    if (!desktop->isOpen()) {
        out.problem = "cannot open the X display (is DISPLAY set?)";
        return out;
    }
    out.input = desktop.get();
    out.x11 = desktop.get();
    out.desktop = std::move(desktop);
    return out;
}

}  // namespace zandrel::platform
