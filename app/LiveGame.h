// The program's own game: one game screen model, the round data of its readings and
// one planner over them.
#pragma once

#include <memory>

#include "app/CycleGame.h"
#include "app/GlyphKeeper.h"
#include "desktop/GameScreen.h"
#include "play/Engine.h"
#include "play/RoundData.h"

namespace zandrel {

class LiveGame final : public CycleGame {
public:
    // The planner's worker is started by `starter` (a thread of its own by default).
    explicit LiveGame(Engine::WorkerStarter starter = {});

    bool locate() override { return screen.locate(); }
    bool hasWindow() const override { return screen.hasWindow(); }
    bool hasGameArea() const override { return screen.hasGameArea(); }
    bool isGameInFront() const override { return screen.isGameInFront(); }
    void bringToFront() override { screen.bringToFront(); }
    bool zoomResetPending() const override { return screen.zoomResetPending; }
    ZoomPlan zoomPlan() const override { return screen.zoomPlan; }
    bool resultsPanelLeft() const override { return screen.resultsPanelLeft; }
    int32_t readResultTokens() override { return screen.readResultTokens(); }
    int32_t readResultScore() override { return screen.readResultScore(); }
    platform::WindowHandle gameWindow() const override { return screen.gameWindow; }

    StatusString readRound() override;
    void resetStatus() override { round.rememberedStatus = BlankStatus(); }

    ActionList plan(const StatusString& status) override { return engine.plan(status); }
    bool plannerBusy() const override { return engine.plannerBusy(); }
    bool solutionValid() const override { return engine.solutionValid(); }
    std::array<Point, 3> solutionPoints() const override;
    void clearSolution() override { engine.clearSolution(); }

    bool performActions(const ActionList& actions, PlayState& play) override {
        return screen.performActions(actions, play);
    }

    // The planner is destroyed first: it waits for its worker while the round data
    // and the model it reads still exist.
    RoundData round;
    GameScreen screen;
    // When set, keeps every screen whose puzzle text held an unknown glyph.
    std::unique_ptr<GlyphKeeper> keeper;
    Engine engine;
};

}  // namespace zandrel
