// The arithmetic of the Windows backend's absolute pointer moves: pure, so it runs on
// every build.
#include "platform/win32/AbsoluteMove.h"

#include <gtest/gtest.h>

namespace zandrel::platform {
namespace {

TEST(AbsoluteMove, PixelsOfTheVirtualDesktopAsValuesOfZeroTo65535) {
    struct Case {
        int32_t pixel, origin, extent, value;
    } cases[] = {
        {959, 0, 1920, 32750},  // the middle of a 1920 x 1080 primary monitor
        {539, 0, 1080, 32737},
        {0, 0, 1280, 25},  // both ends: the centres of the first and last pixels
        {1279, 0, 1280, 65510},
        {1, 0, 1280, 76},
        // A monitor of 1280 pixels left of a primary of 1280: the desktop starts at -1280.
        {-1280, -1280, 2560, 12},
        {-1, -1280, 2560, 32755},
        {0, -1280, 2560, 32780},
        {1279, -1280, 2560, 65523},
        // Off the desktop: its nearest pixel.
        {-1281, -1280, 2560, 12},
        {1280, -1280, 2560, 65523},
        {INT32_MIN, 100, 800, 40},
        {INT32_MAX, -100, 800, 65495},
        {0, 0, 1, 32768},  // a desktop of one pixel
        {5, 0, 0, 0},      // and of none
        {5, 0, -3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizedCoordinate(c.pixel, c.origin, c.extent), c.value)
            << c.pixel << " of " << c.origin << "+" << c.extent;
}

TEST(AbsoluteMove, EveryPixelMapsBackToItselfWhetherTheSystemTruncatesOrRounds) {
    for (const int32_t extent : {1, 2, 3, 640, 768, 1080, 1280, 1366, 1920, 2560, 3840, 5120, 7680, 16384, 32768}) {
        const int32_t origin = -extent / 2;  // negative coordinates left of the primary monitor
        for (int32_t pixel = origin; pixel < origin + extent; ++pixel) {
            const int64_t v = NormalizedCoordinate(pixel, origin, extent);
            ASSERT_GE(v, 0);
            ASSERT_LE(v, 65535);
            ASSERT_EQ(origin + v * extent / 65536, pixel) << "truncated, " << extent;
            if (extent > 1) {
                const double stretched = double(v) * (extent - 1) / 65535.0;
                ASSERT_EQ(origin + int64_t(stretched + 0.5), pixel) << "rounded, " << extent;
            }
        }
    }
}

TEST(AbsoluteMove, APointOfTheDesktop) {
    const Rect desktop{-1280, -200, 1279, 799};  // a left monitor placed 200 pixels higher
    EXPECT_EQ(Normalized(Point{-1280, -200}, desktop), (NormalizedPoint{12, 32}));
    EXPECT_EQ(Normalized(Point{1279, 799}, desktop), (NormalizedPoint{65523, 65503}));
    EXPECT_EQ(Normalized(Point{0, 0}, desktop), (NormalizedPoint{32780, 13139}));
    EXPECT_EQ(Normalized(Point{5, 5}, Rect{0, 0, -1, -1}), (NormalizedPoint{0, 0})) << "no desktop";
}

}  // namespace
}  // namespace zandrel::platform
