#include "ui/GameFeed.h"

#include "desktop/GameScreen.h"
#include "play/Engine.h"
#include "play/RoundData.h"
#include "settings/Settings.h"

namespace zandrel {

const Picture* GameFeed::slotPicture(int32_t index) const {
    return index >= 0 && index < int32_t(round_.slotPictures.size()) ? &round_.slotPictures[size_t(index)] : nullptr;
}

const Picture* GameFeed::hintPicture() const { return &screen_.hintPicture; }

Rect GameFeed::hintRect() const { return screen_.hintRect; }

Point GameFeed::solutionPoint(int32_t k) const { return engine_.solutionPoint(k); }

int32_t GameFeed::gameType() const { return screen_.gameType; }

bool GameFeed::alwaysHint() const { return settings_.AlwaysHint; }

}  // namespace zandrel
