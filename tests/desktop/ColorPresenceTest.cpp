/*
 * Tests ColorPresence, which looks at a page's colours and answers whether a template could match
 * there within a per-channel tolerance. The first test checks hand-picked colours against a nearly
 * uniform page. The second compares mayContain with a real FindTemplate search on random noise
 * pages. It shows that a template the search finds is never ruled out, and that some templates
 * still are.
 */
#include <gtest/gtest.h>

#include <random>

#include "desktop/ColorPresence.h"
#include "imaging/TemplateSearch.h"
#include "support/Pictures.h"

namespace zandrel::testing {
namespace {

// The page holds only grey and one (250, 10, 10) pixel, so a template is possible only if its
// centre colour lies within tolerance of one of them. The (200, 200, 200) cases show that a
// difference of exactly the tolerance, 100, still counts.
TEST(ColorPresence, RulesOutOnlyTemplatesWithAColourFarFromEveryPixel) {
    Picture page = Solid(40, 30, Rgb(100, 100, 100));
    page.setPixel(5, 5, Rgb(250, 10, 10));
    const ColorPresence colors(page);
    struct Case {
        ColorRef templateColor;
        int32_t tolerance;
        bool may;
    } cases[] = {
        {Rgb(100, 100, 100), 0, true},
        {Rgb(125, 75, 100), 25, true},    // within 25 on every channel
        {Rgb(200, 200, 200), 25, false},  // nothing near it
        {Rgb(200, 200, 200), 100, true},
        {Rgb(255, 0, 0), 10, true},       // the one red pixel
        {Rgb(0, 0, 255), 35, false},
    };
    for (const Case& c : cases) {
        // A grey border keeps every template's other eight pixels matchable, so only the centre
        // colour decides.
        Picture t = Solid(3, 3, Rgb(100, 100, 100), 24);
        t.setPixel(1, 1, c.templateColor);
        EXPECT_EQ(colors.mayContain(t, c.tolerance), c.may) << std::hex << c.templateColor << " " << c.tolerance;
    }
    // Paletted pictures are not looked into: nothing is ruled out.
    const ColorPresence paletted(Picture::create(4, 4, 8));
    EXPECT_TRUE(paletted.mayContain(Solid(2, 2, Rgb(1, 2, 3), 24), 0));
}

TEST(ColorPresence, NeverRulesOutATemplateThatTheSearchFinds) {
    std::mt19937 rng(99);
    int found = 0, ruledOut = 0;
    for (int round = 0; round < 2000; ++round) {
        const int levels = 2 + int(rng() % 5);
        Picture page = Noise(rng, 12, 10, levels);
        // One- or two-pixel templates from the same few levels match the page often enough for
        // both outcomes to occur.
        Picture t = Noise(rng, 1 + int32_t(rng() % 2), 1 + int32_t(rng() % 2), levels, 24);
        // Shift the template's colours a little, so tolerances matter.
        for (int32_t y = 0; y < t.height(); ++y)
            for (int32_t x = 0; x < t.width(); ++x) {
                const ColorRef c = t.pixel(x, y);
                // Red is raised by up to 39 and capped at 255.
                t.setPixel(x, y, Rgb(uint8_t(std::min(255, RedOf(c) + int(rng() % 40))), GreenOf(c), BlueOf(c)));
            }
        const int32_t tolerance = int32_t(rng() % 50);
        const bool f = FindTemplate(page, t, MatchRule{tolerance}).has_value();
        const bool may = ColorPresence(page).mayContain(t, tolerance);
        if (f) {
            // The check is one-sided: a found template must be allowed, but an allowed one need
            // not be found.
            ASSERT_TRUE(may) << "round " << round;
        }
        found += f;
        ruledOut += !may;
    }
    // Both counts must be non-zero, or the rounds proved nothing.
    EXPECT_GT(found, 0);
    EXPECT_GT(ruledOut, 0);
}

}  // namespace
}  // namespace zandrel::testing
