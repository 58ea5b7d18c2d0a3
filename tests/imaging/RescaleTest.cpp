#include "imaging/Rescale.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

// A 5 x 5 picture: a white cross through the centre on black.
Picture Cross() {
    Picture p = Picture::create(5, 5, 32);
    for (int32_t k = 0; k < 5; ++k) {
        p.setPixel(2, k, Rgb(255, 255, 255));
        p.setPixel(k, 2, Rgb(255, 255, 255));
    }
    return p;
}

TEST(RescaleAboutCentre, KeepsTheCentreAndScalesAboutIt) {
    const Picture cross = Cross();
    const Picture same = RescaleAboutCentre(cross, 1.0, 5, 5);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(same.pixel(x, y), cross.pixel(x, y)) << x << "," << y;

    // Twice as large: the arm one pixel from the centre now lies two away, half-way
    // samples are blended.
    const Picture large = RescaleAboutCentre(cross, 2.0, 9, 9);
    ASSERT_TRUE(large);
    EXPECT_EQ(large.pixel(4, 4), Rgb(255, 255, 255));
    EXPECT_EQ(large.pixel(4, 0), Rgb(255, 255, 255)) << "the arm's end, two pixels out on the source";
    EXPECT_EQ(large.pixel(3, 3), Rgb(191, 191, 191)) << "between the arms: three white samples of four";
    EXPECT_EQ(large.pixel(0, 0), Rgb(0, 0, 0));

    // Smaller: past the source's edge reads black, never outside memory.
    const Picture small = RescaleAboutCentre(cross, 0.5, 11, 11);
    ASSERT_TRUE(small);
    EXPECT_EQ(small.pixel(5, 5), Rgb(255, 255, 255));
    EXPECT_EQ(small.pixel(5, 0), Rgb(0, 0, 0)) << "beyond the source";
}

TEST(RescaleAboutCentre, RefusesWhatItCannotMake) {
    const Picture cross = Cross();
    EXPECT_FALSE(RescaleAboutCentre(Picture(), 1.0, 5, 5));
    EXPECT_FALSE(RescaleAboutCentre(cross, 0.0, 5, 5));
    EXPECT_FALSE(RescaleAboutCentre(cross, -1.0, 5, 5));
    EXPECT_FALSE(RescaleAboutCentre(cross, 1.0, 0, 5));
}

}  // namespace
}  // namespace zandrel
