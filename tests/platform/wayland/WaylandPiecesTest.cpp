#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/PrivateFolder.h"
#include "platform/wayland/RestoreToken.h"
#include "platform/wayland/WaylandDesktop.h"

namespace zandrel::platform {
namespace {

TEST(StreamScale, StreamPixelsPerLogicalPixel) {
    struct Case {
        int64_t stream, logical;
        int32_t expected;
    } cases[] = {
        {1920, 1920, 100}, {2400, 1920, 125}, {2880, 1920, 150}, {3840, 1920, 200},
        {1366, 1093, 125},  // rounded, as compositors round a fractional scale's size
        {1920, 0, 100},     {0, 1920, 100},   {-5, 1920, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StreamScalePercent(c.stream, c.logical), c.expected) << c.stream << " / " << c.logical;
}

TEST(RestoreToken, KeptReadBackReplacedAndRemoved) {
    TemporaryFolder folder("zandrel-token-");
    ASSERT_FALSE(folder.path().empty()) << folder.error();
    const std::filesystem::path file = folder.path() / "config" / "ScreenCast.token";
    EXPECT_EQ(ReadRestoreToken(file), "") << "no file yet";
    ASSERT_TRUE(WriteRestoreToken(file, "3f2a9c4e-1b7d-4e0a-9d5e-0c1f2b3a4d5e")) << "its folder is made";
    EXPECT_EQ(ReadRestoreToken(file), "3f2a9c4e-1b7d-4e0a-9d5e-0c1f2b3a4d5e");
    ASSERT_TRUE(WriteRestoreToken(file, "second"));
    EXPECT_EQ(ReadRestoreToken(file), "second");
    EXPECT_TRUE(WriteRestoreToken(file, ""));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(WriteRestoreToken(file, "")) << "removing what is not there";
}

TEST(RestoreToken, WhatNoPortalHandsOutIsNoToken) {
    TemporaryFolder folder("zandrel-token-");
    ASSERT_FALSE(folder.path().empty()) << folder.error();
    const std::filesystem::path file = folder.path() / "ScreenCast.token";
    const std::string bad[] = {"with space", "tab\there", std::string(257, 'a'), "caf\xc3\xa9"};
    for (const std::string& token : bad) {
        EXPECT_FALSE(WriteRestoreToken(file, token)) << token;
        std::ofstream(file) << token << "\nsecond line\n";
        EXPECT_EQ(ReadRestoreToken(file), "") << token;
    }
    std::ofstream(file) << "good\nignored\n";
    EXPECT_EQ(ReadRestoreToken(file), "good") << "the first line only";
}

}  // namespace
}  // namespace zandrel::platform
