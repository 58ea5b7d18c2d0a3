// The digits a round's answer is typed as on the keypad: the game's answer field holds
// three, and the planner clicks at most three keys. A number that does not fit is not
// typed at all: its first three digits would be a wrong answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zandrel {

constexpr size_t AnswerFieldDigits = 3;

// The decimal digits of the value; nothing, with the reason, for a negative value or
// one with more digits than the answer field holds.
std::optional<std::string> TypedAnswer(int64_t value, std::string& reason);

}  // namespace zandrel
