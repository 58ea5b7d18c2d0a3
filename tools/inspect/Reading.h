// A whole reading of a capture as the program makes it: the round dispatcher's
// readings, the planner and its worker, and what they leave for the clicks.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "desktop/GameScreen.h"
#include "play/Engine.h"
#include "play/RoundData.h"

namespace zandrel::inspect {

using json = nlohmann::ordered_json;

struct Reading {
    StatusString status;
    ActionList actions;
    std::array<Point, 3> solution;
    json report;
};

// Reads the capture twice (the settling rule lets an answer stand only when two
// readings saw the same puzzle) and plans, running the worker on this thread.
Reading ReadAndPlan(GameScreen& screen);

// The picture itself when it has 24 or 32 bits per pixel, else a 32-bit copy: frames
// are drawn only into those, and a paletted capture must not come out unmarked.
Picture Drawable(Picture picture);

// The hint picture with a red frame around each solution point inside it.
Picture HintWithMarkers(const GameScreen& screen, const std::array<Point, 3>& solution);

}  // namespace zandrel::inspect
