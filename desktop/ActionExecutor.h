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

// Where a list of actions stopped at a click that another window would have taken.
enum class CoverStop {
    None,       // no click was refused
    Untouched,  // at a press, or at the answer's first point: nothing of that action was clicked
    // Past the answer's first point: part of the answer is typed, and typing it again
    // from its start would be a wrong answer.
    AnswerStarted,
};

// Presses the control of a press, and clicks the solution points for the answer's
// clicks, pausing the play speed times the pace unit between two actions. Before every
// action automatic play must be on and the game in front (asked of `gameInFront` then:
// the pauses dispatch messages, and a command or a reading may run meanwhile); a press
// of "Play Again" also needs the setting that allows it or a one-move play. Nothing is
// clicked outside the game window, nor while the player holds the primary button.
//
// Every click is checked with the pointer on its point, right before the button goes
// down: where another window than the game window or one of its descendants stands
// there, the button stays up, the pointer goes back, the play state records the cover
// and nothing more of the list is played (the answer's solution is cleared all the
// same: what was planned before the cover is never played after it).
CoverStop PerformActions(const ActionList& actions, const ClickTargets& targets, PlayState& play,
                         const std::function<bool()>& gameInFront);

}  // namespace zandrel
