#include "desktop/ActionExecutor.h"

#include <algorithm>

#include "desktop/ClickReach.h"
#include "desktop/InputDriver.h"
#include "game/Pace.h"

namespace zandrel {

namespace {

// A solution point is clicked in the 7 x 7 square around it.
constexpr int32_t SolutionReach = 3;
constexpr uint32_t RestoreDelayMs = 20;

// Both corners inside a window of w x h pixels: 0 <= x <= w and 0 <= y <= h.
bool FitsWindow(const Rect& r, int64_t w, int64_t h) {
    const auto inside = [&](int32_t x, int32_t y) { return x >= 0 && y >= 0 && x <= w && y <= h; };
    return inside(r.left, r.top) && inside(r.right, r.bottom);
}

// The window's size read now; nothing when the window is gone.
std::optional<std::pair<int64_t, int64_t>> WindowSize(platform::WindowHandle window) {
    Rect r;
    if (!platform::CurrentDesktop().windowRect(window, r)) return std::nullopt;
    return std::pair{int64_t(r.right) - r.left, int64_t(r.bottom) - r.top};
}

// Clicks the rectangle unless another window stands at the point when the button is to
// go down; false, with the cover recorded, then.
bool Click(platform::WindowHandle window, const Rect& r, PlayState& play) {
    const platform::Desktop& desktop = platform::CurrentDesktop();
    std::optional<Point> coveredAt;
    const auto reachesGame = [&](Point screen) {
        if (ClickReaches(desktop, window, screen)) return true;
        coveredAt = screen;
        return false;
    };
    clickInRect(window, r.left, r.top, r.right, r.bottom, MouseButton::Primary, true, RestoreDelayMs, 0, reachesGame);
    if (!coveredAt) return true;
    Rect outer{};
    desktop.windowRect(window, outer);
    play.recordCover(Point{int32_t(int64_t(coveredAt->x) - outer.left), int32_t(int64_t(coveredAt->y) - outer.top)});
    return false;
}

}  // namespace

std::optional<std::vector<Rect>> AnswerClicks(const std::array<Point, 3>& points, const PageMapping& mapping, int64_t w,
                                              int64_t h) {
    std::vector<Rect> clicks;
    for (const Point p : points) {
        if (p == NoPoint || p == Point{0, 0}) continue;
        const Rect r =
            mapping.clickRect(Rect{p.x - SolutionReach, p.y - SolutionReach, p.x + SolutionReach, p.y + SolutionReach});
        if (!FitsWindow(r, w, h)) return std::nullopt;
        clicks.push_back(r);
    }
    return clicks;
}

CoverStop PerformActions(const ActionList& actions, const ClickTargets& targets, PlayState& play,
                         const std::function<bool()>& gameInFront) {
    if (!gameInFront() || isPrimaryButtonDown() || actions.empty()) return CoverStop::None;

    for (size_t k = 0; k < actions.size(); ++k) {
        const Action& action = actions[k];
        // Switching automatic play off, or the browser losing the front, stops the list.
        const bool playAgain = action.isPress() && action.control() == Control::PlayAgain;
        const bool allowed =
            play.autoPlayOn() && (play.alwaysPlayAgain() || !playAgain || play.playHintMode()) && gameInFront();
        if (!allowed) return CoverStop::None;

        const auto size = WindowSize(targets.window);
        if (!action.isPress()) {
            const auto clicks = size ? AnswerClicks(play.solutionPoints(), targets.mapping, size->first, size->second)
                                     : std::nullopt;
            play.clearSolution();
            const std::vector<Rect> squares = clicks.value_or(std::vector<Rect>{});
            for (size_t i = 0; i < squares.size(); ++i)
                if (!Click(targets.window, squares[i], play))
                    return i == 0 ? CoverStop::Untouched : CoverStop::AnswerStarted;
        } else {
            const Rect r = targets.mapping.clickRect(targets.controls[size_t(IndexOf(action.control()))]);
            if (size && FitsWindow(r, size->first, size->second) && !Click(targets.window, r, play))
                return CoverStop::Untouched;
        }

        if (k + 1 < actions.size()) {
            const int64_t pause = std::max<int64_t>(0, play.playSpeed()) * SpeedUnitMs;
            waitPumping(uint32_t(std::min<int64_t>(pause, UINT32_MAX)));
        }
    }
    return CoverStop::None;
}

}  // namespace zandrel
