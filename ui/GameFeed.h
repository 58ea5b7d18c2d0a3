// The hint display's feed over the program's own objects: the round data, the game
// screen model, the planner and the settings record. It keeps references; they must
// outlive it (the main dialog owns them all).
#pragma once

#include "ui/PellamFeed.h"

namespace zandrel {

struct RoundData;
struct Settings;
class GameScreen;
class Engine;

class GameFeed : public PellamFeed {
public:
    GameFeed(const RoundData& round, const GameScreen& screen, const Engine& engine, const Settings& settings)
        : round_(round), screen_(screen), engine_(engine), settings_(settings) {}

    const Picture* slotPicture(int32_t index) const override;
    const Picture* hintPicture() const override;
    Rect hintRect() const override;
    Point solutionPoint(int32_t k) const override;
    int32_t gameType() const override;
    bool alwaysHint() const override;

private:
    const RoundData& round_;
    const GameScreen& screen_;
    const Engine& engine_;
    const Settings& settings_;
};

}  // namespace zandrel
