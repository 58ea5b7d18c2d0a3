// What the planner asks the action executor to do: press a control, or click the
// points of the round's answer.
#pragma once

#include <cstdint>
#include <vector>

#include "game/Screen.h"

namespace zandrel {

class Action {
public:
    static constexpr Action Press(Control c) { return Action(c); }
    static constexpr Action ClickAnswer() { return Action(); }

    bool isPress() const { return press_; }
    // The control pressed; meaningful for a press only.
    Control control() const { return control_; }
    // The action's code as the tools report it: the control's index, or 7 for the
    // answer's clicks.
    int32_t code() const { return press_ ? IndexOf(control_) : AnswerCode; }

    friend bool operator==(const Action&, const Action&) = default;

private:
    static constexpr int32_t AnswerCode = 7;
    constexpr Action() = default;
    constexpr explicit Action(Control c) : press_(true), control_(c) {}
    bool press_ = false;
    Control control_ = Control::GreenStrip;
};

using ActionList = std::vector<Action>;

}  // namespace zandrel
