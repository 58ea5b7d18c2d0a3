// What the play cycle shows: the dialog's five text slots, the AutoPlay button's look
// (which also enables or disables the other play buttons), and the hint display's
// status and planned move. The skinned dialog and the hint display implement it;
// tests record it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Desktop.h"
#include "game/Action.h"
#include "game/Status.h"

namespace zandrel {

class CycleView {
public:
    virtual ~CycleView() = default;
    // Slot 0 the state, 1 the elapsed time, 2 games, 3 high score, 4 tokens; false
    // and nothing stored for another index.
    virtual bool setStatusText(int32_t index, const std::string& text, bool redraw) = 0;
    // On: the "on" faces, "Show Hint" and "Play Hint" disabled. Off: the "off" faces,
    // "Play Hint" enabled, "Show Hint" enabled while the dialog is expanded.
    virtual void setAutoPlayLook(bool on) = 0;
    // The hint display.
    virtual void setStatus(const Status& status) = 0;
    virtual void showActions(const ActionList& actions) = 0;
    // The "AutoPlay" button's window (control 1003); a hold over it never stops
    // automatic play.
    virtual platform::WindowHandle autoPlayButton() const = 0;
};

}  // namespace zandrel
