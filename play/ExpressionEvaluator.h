// Values of the arithmetic round's expressions and the missing operator of an equation.
//
// The alphabet is the recogniser's: digits, '+', '-', 'x' (times), 'd' (divided by),
// '(' and ')', '=' and 'b' (the blank box of a missing operator). Arithmetic is the
// player's: parentheses (nested) first, then x and d, then + and -, operators of equal
// rank from left to right, a minus in front of a number or group negates it. Values
// are signed 32-bit and wrap on overflow; division truncates toward zero; a division
// by zero is skipped (the dividend stands).
//
// Misread text never fails: a missing operand is passed over ("5x" is 5), and any
// other character ends the number it follows and is ignored up to the next operator.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

// The value of an expression.
int32_t evaluateSum(std::string_view text);

// The text with every parenthesised group replaced by its value ("(1-5)x2" becomes
// "-4x2"), innermost first; a missing ')' closes at the end, a stray ')' is dropped.
std::string resolveParentheses(std::string_view text);

// The operator that makes "left=right" true when put into every 'b' of the left side:
// "0" minus, "1" plus, "2" times, "3" divided by (the order of the round's buttons),
// tried in that order; empty when none fits or the text is no equation.
std::string findMissingOperator(std::string_view text);

// The number at the start of a text as the C library's atoi reads it (white space,
// an optional sign, digits), wrapping as the evaluator does.
int32_t parseLeadingNumber(std::string_view text);

// Parenthesised groups nest at most this deep; deeper text is no expression a game
// shows, and the evaluators must not recurse without bound on garbage.
constexpr int MaxGroupDepth = 32;

// The value of a text that is a well-formed expression as the game writes one:
// numbers of up to nine digits, the four operators between operands, a minus only at
// the start of the text or of a group, balanced parentheses, nothing else. Nothing
// when the text is anything else, when a division is not exact or by zero, or when a
// value leaves the 32-bit range: such a text was misread, and its "value" must not
// be typed.
std::optional<int32_t> evaluateExact(std::string_view text);

// The first operator (0 minus, 1 plus, 2 times, 3 divided by) that makes a
// well-formed equation "left=right" true in exact arithmetic when put into every 'b'
// of the left side. Nothing when the text is no such equation (no '=', more than one,
// no 'b', a side that is no expression) or no operator fits.
std::optional<int32_t> findMissingOperatorExact(std::string_view text);

}  // namespace zandrel
