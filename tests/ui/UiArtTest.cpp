// The dialog's embedded art: every picture present at its size, and the properties
// the drawing relies on.
#include <gtest/gtest.h>

#include "ui/UiArt.h"

namespace zandrel {
namespace {

TEST(UiArt, EveryPictureIsEmbeddedAtItsSize) {
    for (const ArtSize& art : UiArtSizes()) {
        const Picture p = LoadUiBitmap(art.id);
        ASSERT_FALSE(p.isNull()) << art.id;
        EXPECT_EQ(p.width(), art.width) << art.id;
        EXPECT_EQ(p.height(), art.height) << art.id;
        EXPECT_EQ(p.bitsPerPixel(), 24) << art.id;
    }
    EXPECT_EQ(UiArtSizes().size(), 26u);  // the skin, the marker and 24 faces
    EXPECT_TRUE(LoadUiBitmap(157).isNull());
}

TEST(UiArt, TheMarkerIsTransparentAroundItsRingAndCentredOnPixel12) {
    const Picture m = LoadUiBitmap(MarkerBitmap);
    const ColorRef white = Rgb(255, 255, 255);
    EXPECT_EQ(m.pixel(0, 0), white);
    EXPECT_EQ(m.pixel(22, 22), white);
    EXPECT_NE(m.pixel(12, 12), white);  // the centre dot sits on the point
    // Symmetric about pixel 12 in both directions.
    for (int32_t y = 0; y < 23; ++y)
        for (int32_t d = 1; d <= 10; ++d) {
            EXPECT_EQ(m.pixel(12 - d, y), m.pixel(12 + d, y)) << d << "," << y;
            EXPECT_EQ(m.pixel(y, 12 - d), m.pixel(y, 12 + d)) << y << "," << d;
        }
}

}  // namespace
}  // namespace zandrel
