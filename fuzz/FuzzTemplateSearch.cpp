// Differential: the fast template search against the plain reference
// (tests/support/NaiveSearch.h) on random pictures, templates, tolerances and budgets.
// Both must find the same first match, or both none.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

#include "FuzzPictures.h"
#include "imaging/TemplateSearch.h"
#include "support/NaiveSearch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zandrel;
    FuzzedDataProvider in(data, size);
    const int32_t tolerance = in.ConsumeBool() ? 0 : in.ConsumeIntegralInRange<int32_t>(0, 255);
    const int32_t percent = in.ConsumeIntegralInRange<int32_t>(-1, 100);  // -1: the exact search
    Picture picture = fuzz::FuzzPicture(in, 48, 32, true);
    Picture templ;
    if (in.ConsumeBool()) {
        // A piece of the picture, perhaps altered: matches happen.
        const int32_t w = in.ConsumeIntegralInRange<int32_t>(1, std::min(12, picture.width()));
        const int32_t h = in.ConsumeIntegralInRange<int32_t>(1, std::min(12, picture.height()));
        const int32_t x = in.ConsumeIntegralInRange<int32_t>(0, picture.width() - w);
        const int32_t y = in.ConsumeIntegralInRange<int32_t>(0, picture.height() - h);
        templ = Picture::create(w, h, in.ConsumeBool() ? 24 : 32);
        for (int32_t r = 0; r < h; ++r)
            for (int32_t c = 0; c < w; ++c) {
                ColorRef p = picture.pixel(x + c, y + r);
                if (in.ConsumeIntegralInRange<int>(0, 15) == 0) p ^= in.ConsumeIntegral<uint32_t>() & 0x0F0F0F;
                templ.setPixel(c, r, p);
            }
    } else {
        templ = fuzz::FuzzPicture(in, 12, 12, true);
    }
    const std::optional<Point> fast = FindTemplate(picture, templ, MatchRule{tolerance, percent < 0 ? 0 : percent});
    const int64_t budget = percent < 0 ? -1 : MismatchBudget(percent, templ.width(), templ.height());
    Point plain{-7, -7};
    const bool expected = testing::NaiveFindTemplate(picture, templ, plain, budget, tolerance);
    if (fast.has_value() != expected || (fast && !(*fast == plain))) std::abort();
    return 0;
}
