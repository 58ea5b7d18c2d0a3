/*
 * Checks that ChooseSessionKind picks Wayland when the Wayland display value is non-empty and X11
 * otherwise, unless the second value is exactly "x11" or "wayland", which then wins; any other
 * value, even in other case, is ignored.
 */
#include "platform/SessionKind.h"

#include <gtest/gtest.h>

namespace zandrel::platform {
namespace {

TEST(SessionKind, WaylandWhereOneRunsUnlessForced) {
    struct Case {
        const char* waylandDisplay;
        const char* forced;
        SessionKind expected;
    } cases[] = {
        {"", "", SessionKind::X11},
        {"wayland-0", "", SessionKind::Wayland},
        {"wayland-0", "x11", SessionKind::X11},       // an X11 browser under XWayland
        {"", "wayland", SessionKind::Wayland},
        {"wayland-0", "X11", SessionKind::Wayland},   // not a value it knows: not forced
        {"", "gnome", SessionKind::X11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseSessionKind(c.waylandDisplay, c.forced), c.expected)
            << "'" << c.waylandDisplay << "' forced '" << c.forced << "'";
}

}  // namespace
}  // namespace zandrel::platform
