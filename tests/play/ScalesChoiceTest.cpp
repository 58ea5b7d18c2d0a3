/*
 * Checks chooseScalesItem, which picks one candidate's click point from scales observations,
 * against cases named by the rule each shows, and checks the appearanceCount and highCount
 * tallies. Observations come from Seen, whose click point encodes the candidate, so the returned
 * point identifies the choice.
 */
#include <gtest/gtest.h>

#include "play/ScalesItem.h"

namespace zandrel {
namespace {

// Height 'L', 'M' or 'H' sets one level flag. Pan 'A' or 'P' sets alone or inPair, and any other
// letter such as '-' leaves both clear. Candidate 2, for example, gets the click point (102, 500).
ScalesItem Seen(int32_t candidate, char height, char pan) {
    ScalesItem s;
    s.candidateIndex = candidate;
    s.clickX = 100 + candidate;
    s.clickY = 500;
    s.atLow = height == 'L';
    s.atMiddle = height == 'M';
    s.atHigh = height == 'H';
    s.alone = pan == 'A';
    s.inPair = pan == 'P';
    return s;
}

TEST(ScalesChoice, RanksObservations) {
    struct Case {
        const char* what;
        ScalesItems items;
        int32_t chosen;  // candidate, -1 for none
    } cases[] = {
        {"heavier side wins", {Seen(0, 'L', 'A'), Seen(1, 'H', 'A')}, 0},
        {"low: fewer high observations", {Seen(0, 'L', 'A'), Seen(0, 'H', 'A'), Seen(1, 'L', 'P')}, 1},
        {"low: equal counts keep the first", {Seen(0, 'L', 'A'), Seen(1, 'L', 'A')}, 0},
        {"alone never beats low", {Seen(2, 'L', '-'), Seen(1, 'M', 'A')}, 2},
        {"alone beats pair", {Seen(1, 'M', 'P'), Seen(2, 'H', 'A')}, 2},
        {"alone: fewer appearances", {Seen(1, 'M', 'A'), Seen(1, 'H', 'P'), Seen(2, 'M', 'A')}, 2},
        {"a third item on top: never chosen unless low", {Seen(3, 'M', '-'), Seen(4, 'H', '-')}, -1},
        {"nothing seen", {}, -1},
    };
    // A chosen value of -1 expects the point (-1, -1), which means no click.
    for (const Case& c : cases) {
        const Point p = chooseScalesItem(c.items);
        EXPECT_EQ(p, c.chosen < 0 ? (Point{-1, -1}) : (Point{100 + c.chosen, 500})) << c.what;
    }
}

// Candidate 0 appears three times, twice high; candidate 5 never appears, so its count is zero.
TEST(ScalesChoice, Counts) {
    const ScalesItems items = {Seen(0, 'L', 'A'), Seen(0, 'H', 'A'), Seen(0, 'H', 'P'), Seen(1, 'H', 'A')};
    EXPECT_EQ(appearanceCount(items, 0), 3);
    EXPECT_EQ(highCount(items, 0), 2);
    EXPECT_EQ(appearanceCount(items, 5), 0);
}

}  // namespace
}  // namespace zandrel
