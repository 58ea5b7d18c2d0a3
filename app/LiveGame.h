// The program's own game: the game on the desktop, the round data of its readings and
// one planner over them. Each reading is one locate pass, whose frame the dispatcher
// reads; what the actions that follow click is kept from it.
#pragma once

#include <memory>
#include <optional>

#include "app/CycleGame.h"
#include "app/GlyphKeeper.h"
#include "desktop/ActionExecutor.h"
#include "desktop/GameScreen.h"
#include "game/ReadingTables.h"
#include "imaging/GlyphTables.h"
#include "play/Engine.h"
#include "play/RoundData.h"

namespace zandrel {

class LiveGame final : public CycleGame {
public:
    // The planner's worker is started by `starter` (a thread of its own by default); the
    // screens are read with the templates (the program's own by default).
    explicit LiveGame(Engine::WorkerStarter starter = {}, const TemplateSet& templates = TemplateSet::Builtin());

    bool locate() override;
    bool hasWindow() const override { return screen.hasWindow(); }
    bool hasGameArea() const override { return screen.hasGameArea(); }
    bool isGameInFront() const override { return screen.isGameInFront(); }
    void bringToFront() override { screen.bringToFront(); }
    bool zoomResetPending() const override { return screen.window().zoom().resetPending; }
    ZoomPlan zoomPlan() const override { return screen.window().zoom().plan; }
    bool resultsPanelLeft() const override { return latest_ && latest_->resultsPanelLeft; }
    int32_t readResultTokens() override;
    int32_t readResultScore() override;
    platform::WindowHandle gameWindow() const override { return screen.window().handle(); }

    Status readRound() override;
    void resetStatus() override { round.rememberedStatus = Status(); }

    ActionList plan(const Status& status) override { return engine.plan(status); }
    bool plannerBusy() const override { return engine.plannerBusy(); }
    bool solutionValid() const override { return engine.solutionValid(); }
    std::array<Point, 3> solutionPoints() const override;
    void clearSolution() override { engine.clearSolution(); }

    bool performActions(const ActionList& actions, PlayState& play) override;

    // The glyphs the text is read with: the built-in ones, or joined with a player's.
    void useGlyphs(GlyphTables glyphs) { glyphs_ = std::move(glyphs); }
    // The screen of the latest reading (none while the player holds the button).
    Screen currentScreen() const { return current_; }
    // The latest located screen, while the game is found.
    const std::optional<LocatedScreen>& latest() const { return latest_; }
    // Where the actions of the latest reading click.
    const ClickTargets& clickTargets() const { return targets_; }

    // The planner is destroyed first: it waits for its worker while the round data it
    // reads still exists.
    RoundData round;
    GameScreen screen;
    // When set, keeps every screen whose puzzle text held an unknown glyph.
    std::unique_ptr<GlyphKeeper> keeper;
    Engine engine;

private:
    ReadingTables tables() const { return ReadingTables{*templates_, glyphs_.index()}; }

    const TemplateSet* templates_;
    GlyphTables glyphs_;
    std::optional<LocatedScreen> latest_;
    ClickTargets targets_;
    Screen current_ = Screen::Unrecognised;
};

}  // namespace zandrel
