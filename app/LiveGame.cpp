#include "app/LiveGame.h"

#include "play/RoundDispatcher.h"

namespace zandrel {

LiveGame::LiveGame(Engine::WorkerStarter starter)
    : engine(round, [this] { return screen.gameType; }, std::move(starter)) {}

StatusString LiveGame::readRound() {
    const StatusString status = zandrel::readRound(screen, round);
    if (keeper) keeper->keep(screen, round);
    return status;
}

std::array<Point, 3> LiveGame::solutionPoints() const {
    return {engine.solutionPoint(0), engine.solutionPoint(1), engine.solutionPoint(2)};
}

}  // namespace zandrel
