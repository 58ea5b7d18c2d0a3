#include "play/Engine.h"

#include <gtest/gtest.h>

#include "support/GameWords.h"

#include <functional>
#include <vector>

namespace zandrel {
namespace {

// An engine whose workers wait until the test runs them.
class Planner : public ::testing::Test {
protected:
    RoundData round;
    Screen code = Screen::Unrecognised;
    bool threadsAvailable = true;
    std::vector<std::function<void()>> pending;
    Engine engine{round, [this] { return code; }, [this](std::function<void()> work) {
                      if (!threadsAvailable) return false;
                      pending.push_back(std::move(work));
                      return true;
                  }};

    void runWorkers() {
        auto work = std::move(pending);
        pending.clear();
        for (auto& w : work) w();
    }
    int started() const { return int(pending.size()); }

};

TEST_F(Planner, KeypadAnswerBecomesUpToThreeSolutionPoints) {
    code = Screen::Arithmetic;
    round.clickList = {{10, 11}, {20, 21}, {30, 31}, {40, 41}};
    round.roundChecksum = 77;
    EXPECT_EQ(engine.plan(Status()), ActionList{});
    ASSERT_EQ(started(), 1);
    EXPECT_TRUE(engine.plannerBusy());
    EXPECT_EQ(engine.plan(Status()), ActionList{});  // still thinking
    EXPECT_EQ(started(), 1);
    runWorkers();
    EXPECT_FALSE(engine.plannerBusy());
    EXPECT_EQ(engine.solutionPoint(0), (Point{10, 11}));
    EXPECT_EQ(engine.solutionPoint(1), (Point{20, 21}));
    EXPECT_EQ(engine.solutionPoint(2), (Point{30, 31}));  // the fourth digit is never clicked
    EXPECT_EQ(engine.plan(Status()), testing::ActionsOf({7}));
    EXPECT_EQ(started(), 0);  // same status, same checksum: nothing new
}

TEST_F(Planner, AResultForAnEarlierRoundIsNeverOffered) {
    code = Screen::Arithmetic;
    round.clickList = {{10, 11}};
    round.roundChecksum = 5;
    engine.plan(Status());
    // The next puzzle shows before the worker is done; its first reading is not settled
    // yet, so nothing new is planned for it.
    round.roundChecksum = 6;
    round.clickList.clear();
    EXPECT_EQ(engine.plan(Status()), ActionList{});
    runWorkers();
    EXPECT_EQ(engine.solutionPoint(0), (Point{10, 11}));
    EXPECT_FALSE(engine.solutionValid()) << "computed for the puzzle with checksum 5";
    EXPECT_EQ(engine.plan(Status()), ActionList{});
    code = Screen::CubeCount;  // another kind of round with the same checksum
    round.roundChecksum = 5;
    EXPECT_EQ(engine.plan(Status()), ActionList{});
    code = Screen::Arithmetic;  // the first puzzle again
    EXPECT_EQ(engine.plan(Status()), testing::ActionsOf({7}));
}

TEST_F(Planner, ThePuzzleAgainAfterAnotherScreenIsANewRound) {
    code = Screen::Arithmetic;
    round.clickList = {{10, 11}};
    round.roundChecksum = 5;
    engine.plan(Status());
    runWorkers();
    engine.clearSolution();  // answered
    EXPECT_EQ(engine.plan(Status()), ActionList{});
    EXPECT_EQ(started(), 0) << "the same puzzle still showing is not answered twice";
    code = Screen::UnplayedRound3;  // a round the program does not play comes between
    round.clickList.clear();
    engine.plan(Status());
    runWorkers();
    code = Screen::Arithmetic;  // and then a puzzle that looks the same
    round.clickList = {{10, 11}};
    engine.plan(Status());
    EXPECT_EQ(started(), 1);
    runWorkers();
    EXPECT_EQ(engine.plan(Status()), testing::ActionsOf({7}));
    code = Screen::Unrecognised;  // a reading that recognises nothing does not count as a new screen
    engine.clearSolution();
    engine.plan(Status());
    code = Screen::Arithmetic;
    engine.plan(Status());
    EXPECT_EQ(started(), 0);
}

TEST_F(Planner, TwoDoubleZeroRoundsInARowAreBothAnswered) {
    // The reader keeps each "00" round's own expression checksum.
    code = Screen::Arithmetic;
    for (uint32_t checksum : {0x1111u, 0x2222u}) {
        round.clickList = {{30, 40}, {30, 40}};
        round.roundChecksum = checksum;
        engine.plan(Status());
        ASSERT_EQ(started(), 1) << std::hex << checksum;
        runWorkers();
        EXPECT_EQ(engine.plan(Status()), testing::ActionsOf({7}));
        engine.clearSolution();  // clicked
    }
}


TEST_F(Planner, AControlShowingWinsAndClearsTheSolution) {
    code = Screen::Arithmetic;
    round.clickList = {{10, 11}};
    engine.plan(Status());
    runWorkers();
    ASSERT_TRUE(engine.solutionValid());
    EXPECT_EQ(engine.plan(testing::StatusOf("...X....")), testing::ActionsOf({3}));
    EXPECT_FALSE(engine.solutionValid());
    EXPECT_EQ(engine.plan(testing::StatusOf("X..X....")), testing::ActionsOf({0}));  // the first 'X' wins
    // After a control, the next blank reading counts as a change even with the same checksum.
    engine.plan(Status());
    EXPECT_EQ(started(), 1);
}

TEST_F(Planner, ChecksumChangesStartAWorkerOnlyWithAnAnswer) {
    struct Case {
        Screen screen;
        bool clicks, scales;
        bool starts;
    } cases[] = {
        {Screen::Arithmetic, true, false, true},
        {Screen::Arithmetic, false, false, false},   // not settled yet: nothing to plan
        {Screen::MissingOperator, false, false, true},  // code 6 always has an answer
        {Screen::Scales, false, false, false},
        {Screen::Scales, false, true, true},
        {Screen::CubeCount, true, false, true},
        {Screen::Results, true, true, false},
    };
    for (const Case& c : cases) {
        RoundData r;
        Screen current = Screen::Unrecognised;
        int starts = 0;
        Engine e(r, [&] { return current; }, [&](std::function<void()> work) {
            ++starts;
            work();
            return true;
        });
        e.plan(Status());  // the first call always plans
        starts = 0;
        current = c.screen;
        if (c.clicks) r.clickList = {{5, 5}};
        if (c.scales) r.scalesItems.resize(1);
        r.roundChecksum = 1234;
        e.plan(Status());
        EXPECT_EQ(starts, c.starts ? 1 : 0) << "code " << CodeOf(c.screen);
    }
}

TEST_F(Planner, ReplanRequestIsConsumedEvenWhileBusy) {
    engine.plan(Status());
    ASSERT_TRUE(engine.plannerBusy());
    engine.requestReplan();
    engine.plan(Status());
    EXPECT_FALSE(engine.replanRequested());
    EXPECT_EQ(started(), 1);
    runWorkers();
    engine.plan(Status());
    EXPECT_EQ(started(), 0);
    engine.requestReplan();
    engine.plan(Status());
    EXPECT_EQ(started(), 1);
}

TEST_F(Planner, AFailedThreadStartLeavesNoSolutionAndNoRetry) {
    code = Screen::Arithmetic;
    round.clickList = {{1, 2}};
    round.roundChecksum = 9;
    threadsAvailable = false;
    EXPECT_EQ(engine.plan(Status()), ActionList{});
    EXPECT_FALSE(engine.plannerBusy());
    threadsAvailable = true;
    engine.plan(Status());
    EXPECT_EQ(started(), 0);  // nothing changed since
}

TEST_F(Planner, ScalesChoiceRunsOnTheWorkersCopy) {
    code = Screen::Scales;
    // One scale, fully read: candidate 0 alone on the lower pan, candidate 1 on the other.
    ScalesItem heavy, light;
    for (ScalesItem* item : {&heavy, &light}) {
        item->candidateCount = 2;
        item->scaleIndex = 0;
        item->slotIndex = 0;
        item->tilt = ScaleTilt::LeftLower;
        item->panItems = {1, 1};
        item->alone = true;
    }
    heavy.atLow = true;
    heavy.candidateIndex = 0;
    heavy.panSide = 0;
    heavy.clickX = 100;
    heavy.clickY = 200;
    light.atHigh = true;
    light.candidateIndex = 1;
    light.panSide = 1;
    light.clickX = 300;
    light.clickY = 200;
    round.scalesItems = {heavy, light};
    round.roundChecksum = 5;
    engine.plan(Status());
    round.scalesItems.clear();  // a new reading while the worker runs
    runWorkers();
    EXPECT_EQ(engine.solutionPoint(0), (Point{100, 200}));
    EXPECT_EQ(engine.solutionPoint(1), (Point{-1, -1}));
}

// A worker that finishes while plan() runs (between its look at the busy flag and its
// decision to start the next worker) must not let the next worker start on the items of
// the earlier round, stamped with the new round's checksum.
TEST_F(Planner, AWorkerFinishingDuringAPlanStartsNoWorkerOnTheEarlierItems) {
    // One scale, fully read: the heavy candidate alone on the lower (left) pan, the
    // other on the right one; each clicked at its x.
    const auto scale = [](int32_t heavy, std::array<int32_t, 2> xs) {
        ScalesItems items;
        for (int32_t candidate : {0, 1}) {
            ScalesItem i;
            i.candidateCount = 2;
            i.scaleIndex = 0;
            i.slotIndex = 0;
            i.tilt = ScaleTilt::LeftLower;
            i.panItems = {1, 1};
            i.alone = true;
            i.candidateIndex = candidate;
            i.panSide = candidate == heavy ? 0 : 1;
            i.atLow = candidate == heavy;
            i.atHigh = candidate != heavy;
            i.clickX = xs[size_t(candidate)];
            i.clickY = 200;
            items.push_back(i);
        }
        return items;
    };
    bool finishDuringPlan = false;
    Engine racing{round,
                  [&] {
                      // The screen is asked for between the two decisions of plan().
                      if (finishDuringPlan) runWorkers();
                      return Screen::Scales;
                  },
                  [this](std::function<void()> work) {
                      pending.push_back(std::move(work));
                      return true;
                  }};
    round.scalesItems = scale(0, {100, 120});
    round.roundChecksum = 1;
    racing.plan(Status());
    ASSERT_EQ(started(), 1);
    // The next round shows; the first round's worker finishes during this plan.
    round.scalesItems = scale(1, {280, 300});
    round.roundChecksum = 2;
    finishDuringPlan = true;
    racing.plan(Status());
    finishDuringPlan = false;
    runWorkers();
    EXPECT_FALSE(racing.solutionValid()) << "no answer of the first round stamped with the second's checksum";
    racing.plan(Status());
    runWorkers();
    EXPECT_TRUE(racing.solutionValid());
    EXPECT_EQ(racing.solutionPoint(0), (Point{300, 200})) << "the second round's own item";
}

TEST(EngineThreads, RealWorkersPublishTheirPointsAndAreWaitedFor) {
    RoundData round;
    round.clickList = {{3, 4}, {5, 6}};
    Screen code = Screen::Arithmetic;
    for (int k = 0; k < 200; ++k) {
        Engine engine(round, [&] { return code; });
        round.roundChecksum = uint32_t(k + 1);
        engine.plan(Status());
        while (engine.plannerBusy()) std::this_thread::yield();
        EXPECT_EQ(engine.solutionPoint(0), (Point{3, 4}));
        EXPECT_EQ(engine.solutionPoint(1), (Point{5, 6}));
        round.roundChecksum = uint32_t(k + 1000);
        engine.plan(Status());  // destroyed with a worker possibly running
    }
}

}  // namespace
}  // namespace zandrel
