// The planner with real worker threads while the user-interface thread goes on
// reading: the worker must work on its own copy of the round, and the points must be
// read only after the busy flag cleared. Run under ThreadSanitizer (the tsan preset),
// where a shared access without that order is a reported race.
#include <gtest/gtest.h>

#include "support/GameWords.h"

#include <thread>

#include "play/Engine.h"

namespace zandrel {
namespace {

TEST(PlannerThreads, TheNextReadingChangesTheRoundWhileTheWorkerRuns) {
    RoundData round;
    Screen code = Screen::Arithmetic;
    Engine engine(round, [&] { return code; });
    for (int32_t k = 1; k <= 300; ++k) {
        code = k % 2 ? Screen::Arithmetic : Screen::CubeCount;
        round.clickList = {{k, 1}, {k, 2}, {k, 3}, {k, 4}};
        round.roundChecksum = uint32_t(k);
        engine.plan(Status());
        // The next reading rewrites the round data at once, as a monitor tick does.
        round.clickList = {{-k, 9}};
        round.roundChecksum = uint32_t(k);
        while (engine.plannerBusy()) std::this_thread::yield();
        ASSERT_EQ(engine.solutionPoint(0), (Point{k, 1})) << k;
        ASSERT_EQ(engine.solutionPoint(2), (Point{k, 3})) << k;
        EXPECT_EQ(engine.plan(Status()), testing::ActionsOf({7})) << k;
        engine.clearSolution();
    }
}

}  // namespace
}  // namespace zandrel
