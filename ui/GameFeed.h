// The hint display's feed over the program's own objects: the round data, the screen
// of the latest reading, the planner and the settings record. It keeps references; they
// must outlive it (the main dialog owns them all).
#pragma once

#include <functional>

#include "ui/HintFeed.h"

namespace zandrel {

struct RoundData;
struct Settings;
class Engine;

class GameFeed : public HintFeed {
public:
    GameFeed(const RoundData& round, std::function<Screen()> screen, const Engine& engine, const Settings& settings)
        : round_(round), screen_(std::move(screen)), engine_(engine), settings_(settings) {}

    const Picture* slotPicture(Control control) const override;
    const Picture* hintPicture() const override;
    Rect hintRect() const override;
    Point solutionPoint(int32_t k) const override;
    Screen screen() const override { return screen_(); }
    bool alwaysHint() const override;

private:
    const RoundData& round_;
    std::function<Screen()> screen_;
    const Engine& engine_;
    const Settings& settings_;
};

}  // namespace zandrel
