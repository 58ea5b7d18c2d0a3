// The scales round solved exactly from what the scales show: the heaviest candidate
// when the scales determine it, nothing when the readings contradict each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "play/ScalesSolver.h"

namespace zandrel {
namespace {

struct Scale {
    std::vector<int32_t> left, right;  // candidates on each pan
    ScaleTilt tilt;
};

Point ClickOf(int32_t candidate) { return Point{100 + 40 * candidate, 520}; }

// The observations a perfect reading of these scales gives.
ScalesItems Observe(int32_t candidates, const std::vector<Scale>& scales) {
    ScalesItems items;
    for (size_t s = 0; s < scales.size(); ++s) {
        const Scale& scale = scales[s];
        for (int32_t side = 0; side < 2; ++side) {
            const std::vector<int32_t>& pan = side == 0 ? scale.left : scale.right;
            const bool lower = (side == 0 && scale.tilt == ScaleTilt::LeftLower) ||
                               (side == 1 && scale.tilt == ScaleTilt::RightLower);
            const bool higher = scale.tilt != ScaleTilt::Balanced && !lower;
            for (size_t k = 0; k < pan.size(); ++k) {
                ScalesItem item;
                item.candidateIndex = pan[k];
                item.clickX = ClickOf(pan[k]).x;
                item.clickY = ClickOf(pan[k]).y;
                item.atLow = lower;
                item.atHigh = higher;
                item.atMiddle = !lower && !higher;
                item.alone = pan.size() == 1;
                item.inPair = pan.size() == 2;
                item.candidateCount = candidates;
                item.scaleIndex = int32_t(s);
                item.panSide = side;
                item.slotIndex = int32_t(k);
                item.tilt = scale.tilt;
                item.panItems = {int32_t(scale.left.size()), int32_t(scale.right.size())};
                items.push_back(item);
            }
        }
    }
    // In the reader's order: per scale, candidates in row order, then slots, then left
    // before right.
    std::stable_sort(items.begin(), items.end(), [](const ScalesItem& a, const ScalesItem& b) {
        return std::tie(a.scaleIndex, a.candidateIndex, a.slotIndex, a.panSide) <
               std::tie(b.scaleIndex, b.candidateIndex, b.slotIndex, b.panSide);
    });
    return items;
}

constexpr auto L = ScaleTilt::LeftLower;
constexpr auto R = ScaleTilt::RightLower;
constexpr auto B = ScaleTilt::Balanced;

TEST(SolveScales, HeaviestWhereTheScalesDetermineIt) {
    const struct {
        const char* what;
        int32_t candidates;
        std::vector<Scale> scales;
        bool consistent;
        std::optional<int32_t> heaviest;
    } cases[] = {
        {"one scale, two candidates", 2, {{{0}, {1}, L}}, true, 0},
        {"the right pan lower", 2, {{{0}, {1}, R}}, true, 1},
        {"a chain", 3, {{{0}, {1}, L}, {{1}, {2}, L}}, true, 0},
        {"a candidate on no scale could be heaviest", 3, {{{0}, {1}, L}}, true, std::nullopt},
        {"two lighter ones unordered", 3, {{{0}, {1}, L}, {{0}, {2}, L}}, true, 0},
        {"the heaviest unknown between two", 3, {{{0}, {2}, L}, {{1}, {2}, L}}, true, std::nullopt},
        {"balanced against two", 3, {{{0}, {1, 2}, B}}, true, 0},
        {"balanced pair against pair", 4, {{{0, 1}, {2, 3}, B}, {{0}, {1}, L}, {{2}, {3}, L}, {{0}, {2}, L}}, true, 0},
        {"one item twice on a pan", 2, {{{1, 1}, {0}, R}}, true, 0},
        // Weights 7, 8, 5: {2, 1} is lighter than {1, 0}, and 1 is heavier than 0. The
        // ranking rule picks 0 here; the scales say 1.
        {"the pair case the ranking rule gets wrong", 3, {{{2, 1}, {1, 0}, R}, {{1}, {0}, L}}, true, 1},
        {"a contradiction", 2, {{{0}, {1}, L}, {{1}, {0}, L}}, false, std::nullopt},
        {"balanced against a heavier one", 2, {{{0}, {0, 1}, B}}, false, std::nullopt},
        {"nothing read", 3, {}, true, std::nullopt},
    };
    for (const auto& c : cases) {
        const ScalesVerdict v = solveScales(Observe(c.candidates, c.scales));
        EXPECT_EQ(v.consistent, c.consistent) << c.what;
        EXPECT_EQ(v.heaviest, c.heaviest) << c.what;
    }
}

TEST(SolveScales, ScalesNotFullyReadAddNothing) {
    // 0 > 1 on scale 0; scale 1 would say 1 > 0 but is not fully read.
    const ScalesItems items = Observe(2, {{{0}, {1}, L}, {{1}, {0}, L}});
    const auto onScale1 = [](const ScalesItem& item) { return item.scaleIndex == 1; };

    ScalesItems missingItem = items;  // an item on the right pan that no candidate matched
    for (ScalesItem& item : missingItem)
        if (onScale1(item)) item.panItems = {1, 2};
    EXPECT_TRUE(solveScales(missingItem).consistent);
    EXPECT_EQ(solveScales(missingItem).heaviest, 0);

    ScalesItems twoMatches = items;  // candidate 0 matched on the item where 1 was matched too
    for (const ScalesItem& item : items)
        if (onScale1(item) && item.candidateIndex == 1) {
            ScalesItem also = item;
            also.candidateIndex = 0;
            twoMatches.push_back(also);
        }
    EXPECT_EQ(solveScales(twoMatches).heaviest, 0);

    ScalesItems unknownTilt = items;
    for (ScalesItem& item : unknownTilt)
        if (onScale1(item)) item.tilt = ScaleTilt::Unknown;
    EXPECT_EQ(solveScales(unknownTilt).heaviest, 0);

    EXPECT_FALSE(solveScales(items).consistent) << "both scales read: a contradiction";
}

TEST(ChooseScalesAnswer, OnlyWhatTheScalesDetermineIsClicked) {
    const ScalesItems determined = Observe(3, {{{2, 1}, {1, 0}, R}, {{1}, {0}, L}});
    EXPECT_EQ(chooseScalesItem(determined), ClickOf(0)) << "the ranking rule";
    EXPECT_EQ(chooseScalesAnswer(determined), ClickOf(1));

    const ScalesItems open = Observe(3, {{{0}, {1}, L}});
    EXPECT_EQ(chooseScalesAnswer(open), (Point{-1, -1})) << "candidate 2 may be the heaviest: no guess";

    const ScalesItems contradiction = Observe(2, {{{0}, {1}, L}, {{1}, {0}, L}});
    EXPECT_EQ(chooseScalesAnswer(contradiction), (Point{-1, -1}));
    EXPECT_EQ(chooseScalesAnswer({}), (Point{-1, -1}));

    // The only candidate found is trivially the heaviest of those found; the others are
    // hidden and any of them may be the answer.
    const ScalesItems oneShown = Observe(1, {{{0}, {0}, B}});
    EXPECT_TRUE(solveScales(oneShown).heaviest.has_value());
    EXPECT_EQ(chooseScalesAnswer(oneShown), (Point{-1, -1}));
}

}  // namespace
}  // namespace zandrel
