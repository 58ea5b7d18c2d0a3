#include "play/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zandrel {
namespace {

// An engine whose workers wait until the test runs them.
class Planner : public ::testing::Test {
protected:
    RoundData round;
    int32_t code = 0;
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
    code = GameType::Arithmetic;
    round.clickList = {{10, 11}, {20, 21}, {30, 31}, {40, 41}};
    round.roundChecksum = 77;
    EXPECT_EQ(engine.plan(BlankStatus()), ActionList{});
    ASSERT_EQ(started(), 1);
    EXPECT_TRUE(engine.plannerBusy());
    EXPECT_EQ(engine.plan(BlankStatus()), ActionList{});  // still thinking
    EXPECT_EQ(started(), 1);
    runWorkers();
    EXPECT_FALSE(engine.plannerBusy());
    EXPECT_EQ(engine.solutionPoint(0), (Point{10, 11}));
    EXPECT_EQ(engine.solutionPoint(1), (Point{20, 21}));
    EXPECT_EQ(engine.solutionPoint(2), (Point{30, 31}));  // the fourth digit is never clicked
    EXPECT_EQ(engine.plan(BlankStatus()), ActionList{ClickSolution});
    EXPECT_EQ(started(), 0);  // same status, same checksum: nothing new
}

TEST_F(Planner, AResultForAnEarlierRoundIsNeverOffered) {
    code = GameType::Arithmetic;
    round.clickList = {{10, 11}};
    round.roundChecksum = 5;
    engine.plan(BlankStatus());
    // The next puzzle shows before the worker is done; its first reading is not settled
    // yet, so nothing new is planned for it.
    round.roundChecksum = 6;
    round.clickList.clear();
    EXPECT_EQ(engine.plan(BlankStatus()), ActionList{});
    runWorkers();
    EXPECT_EQ(engine.solutionPoint(0), (Point{10, 11}));
    EXPECT_FALSE(engine.solutionValid()) << "computed for the puzzle with checksum 5";
    EXPECT_EQ(engine.plan(BlankStatus()), ActionList{});
    code = GameType::CubeCount;  // another kind of round with the same checksum
    round.roundChecksum = 5;
    EXPECT_EQ(engine.plan(BlankStatus()), ActionList{});
    code = GameType::Arithmetic;  // the first puzzle again
    EXPECT_EQ(engine.plan(BlankStatus()), ActionList{ClickSolution});
}

TEST_F(Planner, ThePuzzleAgainAfterAnotherScreenIsANewRound) {
    code = GameType::Arithmetic;
    round.clickList = {{10, 11}};
    round.roundChecksum = 5;
    engine.plan(BlankStatus());
    runWorkers();
    engine.clearSolution();  // answered
    EXPECT_EQ(engine.plan(BlankStatus()), ActionList{});
    EXPECT_EQ(started(), 0) << "the same puzzle still showing is not answered twice";
    code = 3;  // a round the program does not play comes between
    round.clickList.clear();
    engine.plan(BlankStatus());
    runWorkers();
    code = GameType::Arithmetic;  // and then a puzzle that looks the same
    round.clickList = {{10, 11}};
    engine.plan(BlankStatus());
    EXPECT_EQ(started(), 1);
    runWorkers();
    EXPECT_EQ(engine.plan(BlankStatus()), ActionList{ClickSolution});
    code = GameType::None;  // a reading that recognises nothing does not count as a new screen
    engine.clearSolution();
    engine.plan(BlankStatus());
    code = GameType::Arithmetic;
    engine.plan(BlankStatus());
    EXPECT_EQ(started(), 0);
}

TEST_F(Planner, TwoDoubleZeroRoundsInARowAreBothAnswered) {
    // The reader keeps each "00" round's own expression checksum.
    code = GameType::Arithmetic;
    for (uint32_t checksum : {0x1111u, 0x2222u}) {
        round.clickList = {{30, 40}, {30, 40}};
        round.roundChecksum = checksum;
        engine.plan(BlankStatus());
        ASSERT_EQ(started(), 1) << std::hex << checksum;
        runWorkers();
        EXPECT_EQ(engine.plan(BlankStatus()), ActionList{ClickSolution});
        engine.clearSolution();  // clicked
    }
}


TEST_F(Planner, AControlShowingWinsAndClearsTheSolution) {
    code = GameType::Arithmetic;
    round.clickList = {{10, 11}};
    engine.plan(BlankStatus());
    runWorkers();
    ASSERT_TRUE(engine.solutionValid());
    EXPECT_EQ(engine.plan("...X...."), ActionList{3});
    EXPECT_FALSE(engine.solutionValid());
    EXPECT_EQ(engine.plan("X..X...."), ActionList{0});  // the first 'X' wins
    // After a control, the next blank reading counts as a change even with the same checksum.
    engine.plan(BlankStatus());
    EXPECT_EQ(started(), 1);
}

TEST_F(Planner, ChecksumChangesStartAWorkerOnlyWithAnAnswer) {
    struct Case {
        int32_t code;
        bool clicks, scales;
        bool starts;
    } cases[] = {
        {GameType::Arithmetic, true, false, true},
        {GameType::Arithmetic, false, false, false},   // not settled yet: nothing to plan
        {GameType::MissingOperator, false, false, true},  // code 6 always has an answer
        {GameType::Scales, false, false, false},
        {GameType::Scales, false, true, true},
        {GameType::CubeCount, true, false, true},
        {GameType::Results, true, true, false},
    };
    for (const Case& c : cases) {
        RoundData r;
        int32_t current = 0;
        int starts = 0;
        Engine e(r, [&] { return current; }, [&](std::function<void()> work) {
            ++starts;
            work();
            return true;
        });
        e.plan(BlankStatus());  // the first call always plans
        starts = 0;
        current = c.code;
        if (c.clicks) r.clickList = {{5, 5}};
        if (c.scales) r.scalesItems.resize(1);
        r.roundChecksum = 1234;
        e.plan(BlankStatus());
        EXPECT_EQ(starts, c.starts ? 1 : 0) << "code " << c.code;
    }
}

TEST_F(Planner, ReplanRequestIsConsumedEvenWhileBusy) {
    engine.plan(BlankStatus());
    ASSERT_TRUE(engine.plannerBusy());
    engine.requestReplan();
    engine.plan(BlankStatus());
    EXPECT_FALSE(engine.replanRequested());
    EXPECT_EQ(started(), 1);
    runWorkers();
    engine.plan(BlankStatus());
    EXPECT_EQ(started(), 0);
    engine.requestReplan();
    engine.plan(BlankStatus());
    EXPECT_EQ(started(), 1);
}

TEST_F(Planner, AFailedThreadStartLeavesNoSolutionAndNoRetry) {
    code = GameType::Arithmetic;
    round.clickList = {{1, 2}};
    round.roundChecksum = 9;
    threadsAvailable = false;
    EXPECT_EQ(engine.plan(BlankStatus()), ActionList{});
    EXPECT_FALSE(engine.plannerBusy());
    threadsAvailable = true;
    engine.plan(BlankStatus());
    EXPECT_EQ(started(), 0);  // nothing changed since
}

TEST_F(Planner, ScalesChoiceRunsOnTheWorkersCopy) {
    code = GameType::Scales;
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
    engine.plan(BlankStatus());
    round.scalesItems.clear();  // a new reading while the worker runs
    runWorkers();
    EXPECT_EQ(engine.solutionPoint(0), (Point{100, 200}));
    EXPECT_EQ(engine.solutionPoint(1), (Point{-1, -1}));
}

TEST(EngineThreads, RealWorkersPublishTheirPointsAndAreWaitedFor) {
    RoundData round;
    round.clickList = {{3, 4}, {5, 6}};
    int32_t code = GameType::Arithmetic;
    for (int k = 0; k < 200; ++k) {
        Engine engine(round, [&] { return code; });
        round.roundChecksum = uint32_t(k + 1);
        engine.plan(BlankStatus());
        while (engine.plannerBusy()) std::this_thread::yield();
        EXPECT_EQ(engine.solutionPoint(0), (Point{3, 4}));
        EXPECT_EQ(engine.solutionPoint(1), (Point{5, 6}));
        round.roundChecksum = uint32_t(k + 1000);
        engine.plan(BlankStatus());  // destroyed with a worker possibly running
    }
}

}  // namespace
}  // namespace zandrel
