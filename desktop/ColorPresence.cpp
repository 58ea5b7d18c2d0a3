#include "desktop/ColorPresence.h"

#include <algorithm>
#include <vector>

namespace zandrel {

ColorPresence::ColorPresence(const Picture& picture) {
    const int bits = picture.bitsPerPixel();
    if (!picture || (bits != 24 && bits != 32)) return;
    known_ = true;
    const size_t bytes = size_t(bits / 8);
    for (int32_t y = 0; y < picture.height(); ++y) {
        const uint8_t* p = picture.row(y);
        uint32_t previous = 0xFFFFFFFFu;  // no pixel has this value: the fourth byte is cleared
        for (int32_t x = 0; x < picture.width(); ++x, p += bytes) {
            const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
            if (v == previous) continue;  // runs of one colour are the rule on game screens
            previous = v;
            seen_[((v >> 21) & 7) * Levels * Levels + ((v >> 13) & 7) * Levels + ((v >> 5) & 7)] = 1;
        }
    }
}

bool ColorPresence::any(uint32_t color, int32_t tolerance) const {
    const auto range = [&](int shift) {
        const int v = int((color >> shift) & 0xFF);
        return std::pair<int, int>{std::max(0, v - tolerance) >> Shift, std::min(255, v + tolerance) >> Shift};
    };
    const auto [r0, r1] = range(16);
    const auto [g0, g1] = range(8);
    const auto [b0, b1] = range(0);
    for (int r = r0; r <= r1; ++r)
        for (int g = g0; g <= g1; ++g)
            for (int b = b0; b <= b1; ++b)
                if (seen_[size_t(r) * Levels * Levels + size_t(g) * Levels + size_t(b)]) return true;
    return false;
}

bool ColorPresence::mayContain(const Picture& templ, int32_t tolerance) const {
    const int bits = templ.bitsPerPixel();
    if (!known_ || !templ || (bits != 24 && bits != 32) || tolerance < 0) return true;
    tolerance = std::min(tolerance, 255);
    // A few distinct colours suffice to rule most templates out; checking fewer than
    // all of them only makes the answer "may" more often.
    constexpr size_t MaxColors = 64;
    std::vector<uint32_t> checked;
    const size_t bytes = size_t(bits / 8);
    for (int32_t y = 0; y < templ.height(); ++y) {
        const uint8_t* p = templ.row(y);
        for (int32_t x = 0; x < templ.width(); ++x, p += bytes) {
            const uint32_t c = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;  // blue low
            if (std::find(checked.begin(), checked.end(), c) != checked.end()) continue;
            if (!any(c, tolerance)) return false;
            checked.push_back(c);
            if (checked.size() >= MaxColors) return true;
        }
    }
    return true;
}

}  // namespace zandrel
