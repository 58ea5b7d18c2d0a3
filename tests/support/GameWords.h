// The game's status and actions written as the tools report them, for tables of cases:
// a status as eight characters ("...X...." : the yellow bar shows), actions by their
// codes (0 to 4 press a control, 7 clicks the answer).
#pragma once

#include <initializer_list>
#include <string_view>

#include "game/Action.h"
#include "game/Status.h"

namespace zandrel::testing {

inline Status StatusOf(std::string_view text) {
    Status status;
    for (int32_t i = 0; i < ControlCount && size_t(i) < text.size(); ++i)
        if (text[size_t(i)] == 'X') status.setShown(Control(i));
    return status;
}

inline ActionList ActionsOf(std::initializer_list<int32_t> codes) {
    ActionList out;
    for (int32_t c : codes) out.push_back(c == 7 ? Action::ClickAnswer() : Action::Press(Control(c)));
    return out;
}

}  // namespace zandrel::testing
