/*
 * Picks the scales candidate to click from the observations, by class first and then by how often
 * the candidate was seen.
 */
#include "play/ScalesItem.h"

#include <algorithm>

namespace zandrel {

namespace {

// Later classes compare greater, so a plain greater-than picks the stronger class.
enum class ScalesClass { None = 0, Pair = 1, Alone = 2, Low = 3 };

ScalesClass ClassOf(const ScalesItem& item) {
    if (item.atLow) return ScalesClass::Low;
    if (item.alone) return ScalesClass::Alone;
    if (item.inPair) return ScalesClass::Pair;
    return ScalesClass::None;
}

}  // namespace

int32_t appearanceCount(const ScalesItems& items, int32_t candidate) {
    return int32_t(std::count_if(items.begin(), items.end(), [&](const ScalesItem& s) { return s.candidateIndex == candidate; }));
}

int32_t highCount(const ScalesItems& items, int32_t candidate) {
    return int32_t(std::count_if(items.begin(), items.end(),
                                 [&](const ScalesItem& s) { return s.candidateIndex == candidate && s.atHigh; }));
}

Point chooseScalesItem(const ScalesItems& items) {
    ScalesClass bestClass = ScalesClass::None;
    int32_t bestScore = 0;
    Point result{-1, -1};
    for (const ScalesItem& item : items) {
        const ScalesClass c = ClassOf(item);
        if (c == ScalesClass::None) continue;
        const int32_t score = c == ScalesClass::Low ? highCount(items, item.candidateIndex)
                                                    : appearanceCount(items, item.candidateIndex);
        // Strict less-than keeps the earlier observation on equal scores; with Pair scores 3 then
        // 2, the second wins, but a later Alone beats both.
        if (c > bestClass || (c == bestClass && score < bestScore)) {
            bestClass = c;
            bestScore = score;
            result = Point{item.clickX, item.clickY};
        }
    }
    return result;
}

}  // namespace zandrel
