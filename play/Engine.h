// The move planner: turns the status of a reading into an action list, and
// computes the round's solution points on a worker thread.
//
// Threads: plan() and everything else here run on the user-interface thread; at most
// one worker runs at a time. The worker writes solution points 1 and 2, then point 0,
// then clears the busy flag with release ordering; a reader that sees the flag clear
// (acquire) sees the points. The Engine waits for a running worker when it is destroyed.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "game/Action.h"
#include "game/Screen.h"
#include "game/Status.h"
#include "play/RoundData.h"

namespace zandrel {

class Engine {
public:
    // The screen of the latest reading.
    using ScreenSource = std::function<Screen()>;
    // Runs `work` on a new thread; false when no thread could be started. Tests replace
    // it to run the work when they choose.
    using WorkerStarter = std::function<bool(std::function<void()> work)>;

    Engine(const RoundData& round, ScreenSource currentScreen, WorkerStarter starter = {});
    virtual ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // At most one action: the press of the first control showing, or the answer's
    // clicks once point 0 is valid.
    ActionList plan(const Status& status);

    bool plannerBusy() const { return busy_.load(std::memory_order_acquire); }
    // Point i (0 to 2); (-1, -1) is none.
    Point solutionPoint(int index) const;
    // Point 0 is set, and was computed for the round the latest reading shows (its
    // screen and puzzle checksum): a result for an earlier round is never offered for
    // clicking, whenever its worker finished.
    bool solutionValid() const;
    void clearSolution();

    // The next plan() counts as a change: the options were changed, or the answer was
    // not clicked and is to be planned afresh.
    void requestReplan() { replanRequested_ = true; }
    bool replanRequested() const { return replanRequested_; }

private:
    struct WorkerInput {
        Screen screen = Screen::Unrecognised;
        std::vector<Point> clicks;  // at most AnswerFieldDigits
        ScalesItems scales;
    };

    void solveRound(const WorkerInput& input);
    void setPoint(int index, Point p);
    bool startWorker();

    const RoundData& round_;
    ScreenSource currentScreen_;
    WorkerStarter starter_;
    std::thread thread_;  // the default starter's worker

    std::array<std::atomic<uint64_t>, 3> points_;
    std::atomic<bool> busy_{false};
    Status lastStatus_;
    // The status of the latest plan that started a worker; none after a press.
    std::optional<Status> plannedStatus_;
    uint32_t plannedChecksum_ = 0;
    bool replanRequested_ = false;
    ScalesItems scalesCopy_;
    WorkerInput input_;
    // The round the latest worker was started for.
    Screen solutionScreen_ = Screen::Unrecognised;
    uint32_t solutionChecksum_ = 0;
    // Another screen was read since the latest worker started.
    bool roundLeft_ = false;
};

}  // namespace zandrel
