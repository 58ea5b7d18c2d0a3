// What the action executor reads from the play cycle, the settings and the planner
// while it plays a list of actions. Read afresh before every action: the pauses
// between actions dispatch messages, and a command may change any of it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Geometry.h"

namespace zandrel {

// A solution point that is not set.
constexpr Point NoPoint{-1, -1};

class PlayState {
public:
    virtual ~PlayState() = default;

    virtual bool autoPlayOn() const = 0;
    // The setting that lets automatic play press the results screen's play-again button.
    virtual bool alwaysPlayAgain() const = 0;
    // A one-shot play of the current hint is running.
    virtual bool playHintMode() const = 0;
    // The pace, 1 (fastest) to 10; each unit is 301 ms between two actions.
    virtual int32_t playSpeed() const = 0;

    // The planner's three points to click, window coordinates, NoPoint = none.
    virtual std::array<Point, 3> solutionPoints() const = 0;
    // Sets all three to NoPoint.
    virtual void clearSolution() = 0;

    // A click was not made: another window than the game's stood at its point (window
    // coordinates) when the button was to go down.
    virtual void recordCover(Point windowPoint) = 0;
};

}  // namespace zandrel
