/*
 * Forwards each feed query to the round data, engine or settings it holds by reference, copying
 * nothing, so answers reflect their current state.
 */
#include "ui/GameFeed.h"

#include "play/Engine.h"
#include "play/RoundData.h"
#include "settings/Settings.h"

namespace zandrel {

// Never null, even when the stored picture is empty.
const Picture* GameFeed::slotPicture(Control control) const { return &round_.slotPictures[size_t(IndexOf(control))]; }

const Picture* GameFeed::hintPicture() const { return &round_.hintPicture; }

Rect GameFeed::hintRect() const { return round_.hintRect; }

Point GameFeed::solutionPoint(int32_t k) const { return engine_.solutionPoint(k); }

bool GameFeed::alwaysHint() const { return settings_.AlwaysHint; }

}  // namespace zandrel
