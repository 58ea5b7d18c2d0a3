// The name a running Zandrel is found by: one per X display, and a plain file name
// whatever the display is called.
#include "app/InstanceName.h"

#include <gtest/gtest.h>

#include <string>

namespace zandrel {
namespace {

TEST(InstanceName, OnePerDisplayAsAPlainFileName) {
    const struct {
        std::string display;
        std::string name;
    } cases[] = {
        {":0", "zandrel-0"},
        {":1.0", "zandrel-1.0"},
        {":12", "zandrel-12"},
        {"localhost:10.0", "zandrel-localhost_10.0"},
        {"/tmp/.X11-unix/X0", "zandrel-_tmp_.X11-unix_X0"},
        {"../../x", "zandrel-.._.._x"},
        {"a b\"c'\n", "zandrel-a_b_c__"},
        {"", "zandrel"},
        {":", "zandrel"},
        {":" + std::string(100, '9'), "zandrel-" + std::string(64, '9')},
    };
    for (const auto& c : cases) EXPECT_EQ(InstanceName(c.display), c.name) << "\"" << c.display << "\"";
    EXPECT_NE(InstanceName(":0"), InstanceName(":1")) << "two displays, two programs";
}

}  // namespace
}  // namespace zandrel
