// The game as the play cycle sees it: the game screen model's locate pass and flags,
// the round dispatcher's reading, the planner and the action executor. LiveGame
// joins the program's own; tests script one.
#pragma once

#include <array>
#include <cstdint>

#include "desktop/BrowserZoom.h"
#include "desktop/PlayState.h"
#include "platform/Desktop.h"
#include "play/GameTypes.h"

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

    // One reading: the status string of the screen showing.
    virtual StatusString readRound() = 0;
    // The status string the reading starts from is blank again.
    virtual void resetStatus() = 0;

    virtual ActionList plan(const StatusString& status) = 0;
    virtual bool plannerBusy() const = 0;
    // Point 0 of the solution has both coordinates above -1.
    virtual bool solutionValid() const = 0;
    virtual std::array<Point, 3> solutionPoints() const = 0;
    virtual void clearSolution() = 0;

    // Plays the actions with synthetic input; true.
    virtual bool performActions(const ActionList& actions, PlayState& play) = 0;
};

}  // namespace zandrel
