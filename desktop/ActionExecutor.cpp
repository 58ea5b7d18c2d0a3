// The GameScreen's action executor: plays a list of actions with synthetic clicks.
#include "desktop/GameScreen.h"
#include "desktop/InputDriver.h"

namespace zandrel {

namespace {

constexpr int32_t ClickSolutionPoints = 7;
constexpr int32_t PlayAgainAction = 4;
constexpr int32_t LastRegionAction = 4;
constexpr int64_t SpeedUnitMs = 301;
// A solution point is clicked in the 7 x 7 square around it.
constexpr int32_t SolutionReach = 3;
constexpr uint32_t RestoreDelayMs = 20;

// Inside the window when 0 <= x <= w and 0 <= y <= h, the window's size read now.
bool InsideWindow(WindowHandle window, Point p) {
    Rect r;
    if (!platform::CurrentDesktop().windowRect(window, r)) return false;
    return p.x >= 0 && p.y >= 0 && int64_t(p.x) <= int64_t(r.right) - r.left && int64_t(p.y) <= int64_t(r.bottom) - r.top;
}

}  // namespace

bool GameScreen::performActions(const std::vector<int32_t>& actions, PlayState& play) {
    if (!hasGameArea() || isPrimaryButtonDown() || actions.empty()) return true;

    for (size_t k = 0; k < actions.size(); ++k) {
        const int32_t action = actions[k];
        // Switching automatic play off, or the browser losing the front, stops the list.
        const bool allowed = play.autoPlayOn() &&
                             (play.alwaysPlayAgain() || action != PlayAgainAction || play.playHintMode()) &&
                             isGameInFront();
        if (!allowed) return true;

        if (action == ClickSolutionPoints) {
            for (const Point p : play.solutionPoints()) {
                if (p == NoPoint || p == Point{0, 0}) continue;
                const Rect r = windowRect(Rect{p.x - SolutionReach, p.y - SolutionReach, p.x + SolutionReach,
                                               p.y + SolutionReach});
                if (!InsideWindow(gameWindow, Point{r.left, r.top}) || !InsideWindow(gameWindow, Point{r.right, r.bottom}))
                    continue;
                clickInRect(gameWindow, r.left, r.top, r.right, r.bottom, MouseButton::Primary, true, RestoreDelayMs, 0);
            }
            play.clearSolution();
        } else if (action >= 0 && action <= LastRegionAction) {
            const Rect r = windowRect(region(action));
            if (InsideWindow(gameWindow, Point{r.left, r.top}) && InsideWindow(gameWindow, Point{r.right, r.bottom}))
                clickInRect(gameWindow, r.left, r.top, r.right, r.bottom, MouseButton::Primary, true, RestoreDelayMs, 0);
        }

        if (k + 1 < actions.size()) {
            const int64_t pause = std::max<int64_t>(0, play.playSpeed()) * SpeedUnitMs;
            waitPumping(uint32_t(std::min<int64_t>(pause, UINT32_MAX)));
        }
    }
    return true;
}

}  // namespace zandrel
