// The action executor: plays a list of actions with synthetic clicks into the game
// window, at the player's pace.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "desktop/ControlPlaces.h"
#include "desktop/PlayState.h"
#include "game/Action.h"
#include "imaging/PageMapping.h"
#include "platform/Desktop.h"

namespace zandrel {

// Where the actions of one reading click: the game window, where it shows each page
// pixel, and each control's rectangle (page coordinates).
struct ClickTargets {
    platform::WindowHandle window = 0;
    PageMapping mapping;
    ControlRects controls;
};

// Where the answer's points are clicked: each point's 7 x 7 square as the window shows
// it, in order, the points not set left out; nothing when any square leaves a window
// of w x h pixels (its right and bottom edges count as inside), since part of an
// answer typed is a wrong answer.
std::optional<std::vector<Rect>> AnswerClicks(const std::array<Point, 3>& points, const PageMapping& mapping, int64_t w,
                                              int64_t h);

// Presses the control of a press, and clicks the solution points for the answer's
// clicks, pausing the play speed times the pace unit between two actions. Before every
// action automatic play must be on and the game in front (asked of `gameInFront` then:
// the pauses dispatch messages, and a command or a reading may run meanwhile); a press
// of "Play Again" also needs the setting that allows it or a one-move play. Nothing is
// clicked outside the game window, nor while the player holds the primary button.
void PerformActions(const ActionList& actions, const ClickTargets& targets, PlayState& play,
                    const std::function<bool()>& gameInFront);

}  // namespace zandrel
