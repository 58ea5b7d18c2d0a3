/*
 * Turns an answer into the digits typed on the keypad, or refuses it with a reason.
 */
#include "play/TypedAnswer.h"

namespace zandrel {

std::optional<std::string> TypedAnswer(int64_t value, std::string& reason) {
    if (value < 0) {
        reason = "negative answer " + std::to_string(value);
        return std::nullopt;
    }
    std::string digits = std::to_string(value);
    // 999 is typed as "999"; 1000 has four digits and is refused.
    if (digits.size() > AnswerFieldDigits) {
        reason = "more than three digits: " + digits;
        return std::nullopt;
    }
    return digits;
}

}  // namespace zandrel
