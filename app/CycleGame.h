// The game as the play cycle sees it: the locate pass and what it found, the round
// dispatcher's reading, the planner and the action executor. LiveGame joins the
// program's own; tests script one.
#pragma once

#include <array>
#include <cstdint>

#include "desktop/BrowserZoom.h"
#include "desktop/PlayState.h"
#include "platform/Desktop.h"
#include "game/Action.h"
#include "game/Status.h"

namespace zandrel {

class CycleGame {
public:
    virtual ~CycleGame() = default;

    // The locate pass; true when the game area is located.
    virtual bool locate() = 0;
    virtual bool hasWindow() const = 0;
    virtual bool hasGameArea() const = 0;
    virtual bool isGameInFront() const = 0;
    virtual void bringToFront() = 0;
    virtual bool zoomResetPending() const = 0;
    // The display scale found at the latest zoom reset and how the zoom met it.
    virtual ZoomPlan zoomPlan() const { return {}; }
    virtual bool resultsPanelLeft() const = 0;
    // Negative when unreadable.
    virtual int32_t readResultTokens() = 0;
    virtual int32_t readResultScore() = 0;
    // The game window; 0 when none is known.
    virtual platform::WindowHandle gameWindow() const = 0;

    // One reading: the status of the screen showing.
    virtual Status readRound() = 0;
    // The status the reading starts from is blank again.
    virtual void resetStatus() = 0;

    virtual ActionList plan(const Status& status) = 0;
    virtual bool plannerBusy() const = 0;
    // Point 0 of the solution has both coordinates above -1.
    virtual bool solutionValid() const = 0;
    virtual std::array<Point, 3> solutionPoints() const = 0;
    virtual void clearSolution() = 0;

    // Plays the actions with synthetic input; true.
    virtual bool performActions(const ActionList& actions, PlayState& play) = 0;
};

}  // namespace zandrel
