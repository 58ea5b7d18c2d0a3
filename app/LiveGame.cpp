#include "app/LiveGame.h"

#include "desktop/InputDriver.h"
#include "play/ResultCounters.h"
#include "play/RoundDispatcher.h"

namespace zandrel {

LiveGame::LiveGame(Engine::WorkerStarter starter, const TemplateSet& templates)
    : screen(templates), engine(round, [this] { return current_; }, std::move(starter)), templates_(&templates) {}

bool LiveGame::locate() {
    current_ = Screen::Unrecognised;
    // The player's own clicks win: nothing is captured while the button is held.
    if (isPrimaryButtonDown()) return screen.locator().locked();
    // The last capture goes before the next is taken: two window-sized pictures at
    // once cost fresh pages and their zeroing on every tick.
    latest_.reset();
    latest_ = screen.locate();
    if (!latest_) return false;
    current_ = latest_->screen;
    targets_ = ClickTargets{screen.window().handle(), latest_->frame.mapping(), ControlRectsAt(latest_->origin)};
    return true;
}

Status LiveGame::readRound() {
    if (!locate()) return Status();
    if (isPrimaryButtonDown() || !latest_) return round.rememberedStatus;
    const ScreenReading reading = ReadScreen(*latest_, round, tables());
    targets_.controls = reading.controls;
    if (keeper) keeper->keep(*latest_, round);
    return reading.status;
}

int32_t LiveGame::readResultTokens() {
    return latest_ ? ReadResultTokens(latest_->frame, latest_->origin, glyphs_.index()) : -1;
}

int32_t LiveGame::readResultScore() {
    return latest_ ? ReadResultScore(latest_->frame, latest_->origin, glyphs_.index()) : -1;
}

std::array<Point, 3> LiveGame::solutionPoints() const {
    return {engine.solutionPoint(0), engine.solutionPoint(1), engine.solutionPoint(2)};
}

bool LiveGame::performActions(const ActionList& actions, PlayState& play) {
    if (!screen.hasGameArea()) return true;
    // An action stopped before any of its clicks is planned afresh from the reading
    // after the cover; a half-typed answer is not typed again.
    if (PerformActions(actions, targets_, play, [this] { return screen.isGameInFront(); }) == CoverStop::Untouched)
        engine.requestReplan();
    return true;
}

}  // namespace zandrel
