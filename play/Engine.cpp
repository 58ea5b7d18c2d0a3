#include "play/Engine.h"

#include "play/ScalesSolver.h"
#include "play/TypedAnswer.h"

#include <algorithm>
#include <system_error>

namespace zandrel {

namespace {

uint64_t Pack(Point p) { return uint64_t(uint32_t(p.x)) << 32 | uint32_t(p.y); }
Point Unpack(uint64_t v) { return Point{int32_t(uint32_t(v >> 32)), int32_t(uint32_t(v))}; }
constexpr Point NoPoint{-1, -1};

}  // namespace

Engine::Engine(const RoundData& round, ScreenSource currentScreen, WorkerStarter starter)
    : round_(round), currentScreen_(std::move(currentScreen)), starter_(std::move(starter)) {
    for (auto& p : points_) p.store(Pack(NoPoint), std::memory_order_relaxed);
}

Engine::~Engine() {
    if (thread_.joinable()) thread_.join();
}

Point Engine::solutionPoint(int index) const {
    if (index < 0 || index > 2) return NoPoint;
    return Unpack(points_[size_t(index)].load(std::memory_order_acquire));
}

bool Engine::solutionValid() const {
    const Point p = solutionPoint(0);
    if (p.x <= -1 || p.y <= -1) return false;
    const Screen screen = currentScreen_ ? currentScreen_() : Screen::Unrecognised;
    return screen == solutionScreen_ && round_.roundChecksum == solutionChecksum_;
}

void Engine::setPoint(int index, Point p) { points_[size_t(index)].store(Pack(p), std::memory_order_release); }

void Engine::clearSolution() {
    for (int i = 0; i < 3; ++i) setPoint(i, NoPoint);
}

ActionList Engine::plan(const Status& status) {
    // Read once: a worker that finishes during this call must not let a new one start
    // on the items copied before it finished.
    const bool busy = plannerBusy();
    if (!busy) {
        lastStatus_ = status;
        scalesCopy_ = round_.scalesItems;
    }
    bool changed = !plannedStatus_ || *plannedStatus_ != lastStatus_;
    if (replanRequested_) {
        changed = true;
        replanRequested_ = false;
    }
    const Screen screen = currentScreen_ ? currentScreen_() : Screen::Unrecognised;
    const uint32_t checksum = round_.roundChecksum;
    const bool clicksReady =
        AnswersWithClicks(screen) && (!round_.clickList.empty() || screen == Screen::MissingOperator);
    const bool scalesReady = screen == Screen::Scales && !round_.scalesItems.empty();
    // Another screen recognised since the last round was planned (a prompt, a round
    // the program does not play, a new game): a puzzle like the one planned before is
    // a new round, even with the same checksum.
    if (screen != Screen::Unrecognised && screen != solutionScreen_) roundLeft_ = true;
    if ((clicksReady || scalesReady) && (checksum != plannedChecksum_ || roundLeft_)) changed = true;

    if (const std::optional<Control> shown = status.firstShown()) {
        plannedStatus_.reset();
        clearSolution();
        return ActionList{Action::Press(*shown)};
    }

    if (!busy && changed) {
        if (clicksReady || scalesReady) plannedChecksum_ = checksum;
        plannedStatus_ = lastStatus_;
        clearSolution();
        solutionScreen_ = screen;
        solutionChecksum_ = checksum;
        roundLeft_ = false;
        input_.screen = screen;
        input_.clicks.assign(round_.clickList.begin(),
                             round_.clickList.begin() +
                                 std::min<ptrdiff_t>(AnswerFieldDigits, ptrdiff_t(round_.clickList.size())));
        input_.scales = scalesCopy_;
        busy_.store(true, std::memory_order_release);
        if (!startWorker()) busy_.store(false, std::memory_order_release);
    }
    return solutionValid() ? ActionList{Action::ClickAnswer()} : ActionList{};
}

bool Engine::startWorker() {
    // The worker gets its own copy of the input: plan() may refill input_ only after
    // the worker cleared the busy flag, but the copy keeps the two entirely apart.
    auto work = [this, input = input_] { solveRound(input); };
    if (starter_) return starter_(work);
    if (thread_.joinable()) thread_.join();  // the previous worker has finished: busy was clear
    try {
        thread_ = std::thread(work);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void Engine::solveRound(const WorkerInput& input) {
    Point result = NoPoint;
    if (AnswersWithClicks(input.screen)) {
        if (!input.clicks.empty()) result = input.clicks[0];
        if (input.clicks.size() > 1) setPoint(1, input.clicks[1]);
        if (input.clicks.size() > 2) setPoint(2, input.clicks[2]);
    } else if (input.screen == Screen::Scales) {
        result = chooseScalesAnswer(input.scales);
    }
    setPoint(0, result);
    busy_.store(false, std::memory_order_release);
}

}  // namespace zandrel
