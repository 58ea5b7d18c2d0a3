#include "desktop/ActionExecutor.h"

#include <algorithm>

#include "desktop/InputDriver.h"
#include "game/Pace.h"

namespace zandrel {

namespace {

// A solution point is clicked in the 7 x 7 square around it.
constexpr int32_t SolutionReach = 3;
constexpr uint32_t RestoreDelayMs = 20;

// Inside the window when 0 <= x <= w and 0 <= y <= h, the window's size read now.
bool InsideWindow(platform::WindowHandle window, Point p) {
    Rect r;
    if (!platform::CurrentDesktop().windowRect(window, r)) return false;
    return p.x >= 0 && p.y >= 0 && int64_t(p.x) <= int64_t(r.right) - r.left && int64_t(p.y) <= int64_t(r.bottom) - r.top;
}

void ClickInside(platform::WindowHandle window, const Rect& r) {
    if (InsideWindow(window, Point{r.left, r.top}) && InsideWindow(window, Point{r.right, r.bottom}))
        clickInRect(window, r.left, r.top, r.right, r.bottom, MouseButton::Primary, true, RestoreDelayMs, 0);
}

}  // namespace

void PerformActions(const ActionList& actions, const ClickTargets& targets, PlayState& play,
                    const std::function<bool()>& gameInFront) {
    if (!gameInFront() || isPrimaryButtonDown() || actions.empty()) return;

    for (size_t k = 0; k < actions.size(); ++k) {
        const Action& action = actions[k];
        // Switching automatic play off, or the browser losing the front, stops the list.
        const bool playAgain = action.isPress() && action.control() == Control::PlayAgain;
        const bool allowed =
            play.autoPlayOn() && (play.alwaysPlayAgain() || !playAgain || play.playHintMode()) && gameInFront();
        if (!allowed) return;

        if (!action.isPress()) {
            for (const Point p : play.solutionPoints()) {
                if (p == NoPoint || p == Point{0, 0}) continue;
                ClickInside(targets.window, targets.mapping.clickRect(Rect{p.x - SolutionReach, p.y - SolutionReach,
                                                                           p.x + SolutionReach, p.y + SolutionReach}));
            }
            play.clearSolution();
        } else {
            ClickInside(targets.window, targets.mapping.clickRect(targets.controls[size_t(IndexOf(action.control()))]));
        }

        if (k + 1 < actions.size()) {
            const int64_t pause = std::max<int64_t>(0, play.playSpeed()) * SpeedUnitMs;
            waitPumping(uint32_t(std::min<int64_t>(pause, UINT32_MAX)));
        }
    }
}

}  // namespace zandrel
