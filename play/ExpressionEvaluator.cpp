/*
 * Evaluates the puzzle's arithmetic text with '+', '-', 'x' (multiply) and 'd' (divide), where 'x'
 * and 'd' bind tighter than '+' and '-'. There are two readings. The lenient Parser always returns
 * a wrapped 32-bit value and passes over anything it cannot use. The strict ExactParser returns
 * nothing for malformed text, an inexact or zero division, or a value outside the 32-bit range.
 * The two missing-operator searches put each of four operators in place of every 'b' left of '='
 * and report the index of the first one whose value equals the right side.
 */
#include "play/ExpressionEvaluator.h"

#include <vector>

namespace zandrel {

namespace {

// Wrapping arithmetic on 32-bit values.
int32_t Wrap(uint32_t v) { return int32_t(v); }
// Unsigned arithmetic makes overflow defined modulo 2^32, so Add(INT32_MAX, 1) gives INT32_MIN
// rather than undefined behaviour.
int32_t Add(int32_t a, int32_t b) { return Wrap(uint32_t(a) + uint32_t(b)); }
int32_t Sub(int32_t a, int32_t b) { return Wrap(uint32_t(a) - uint32_t(b)); }
int32_t Mul(int32_t a, int32_t b) { return Wrap(uint32_t(a) * uint32_t(b)); }
int32_t Neg(int32_t a) { return Wrap(0u - uint32_t(a)); }
int32_t Div(int32_t a, int32_t b) {
    if (b == 0) return a;                   // no division by zero: the dividend stands
    if (b == -1) return Neg(a);             // the most negative value wraps instead of trapping
    return a / b;                           // C++ truncates toward zero
}

bool IsOperator(char c) { return c == '+' || c == '-' || c == 'x' || c == 'd'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Recursive descent over the text; parentheses are handled here too, so a text that
// still holds them evaluates as the player reads it.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    // Runs until the text ends or, inside a group, a ')' ends it. Every branch either advances
    // pos_ or returns, so the loop always terminates.
    int32_t expression(int depth = 0) {
        int32_t value = term(depth);
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '+' || c == '-') {
                ++pos_;
                // A trailing operator is dropped, so "5+" gives 5, while "5--3" reads the second
                // '-' as a sign and gives 8.
                if (!operandFollows()) continue;  // nothing to add or subtract
                const int32_t rhs = term(depth);
                value = c == '+' ? Add(value, rhs) : Sub(value, rhs);
            } else if (c == ')') {
                if (depth > 0) return value;
                ++pos_;  // a stray ')' at the top level
            } else {
                // An operand right after another, with its operator unread: pass over it.
                const size_t before = pos_;
                skipJunk();
                // The operand read here is discarded, so "2(3)" evaluates to 2.
                if (pos_ == before) term(depth);
                if (pos_ == before) ++pos_;
            }
        }
        return value;
    }

private:
    // Whether an operand (a number, a sign or a group) starts here.
    bool operandFollows() const {
        return pos_ < text_.size() && (IsDigit(text_[pos_]) || text_[pos_] == '(' || text_[pos_] == '-');
    }

    int32_t term(int depth) {
        int32_t value = factor(depth);
        while (pos_ < text_.size() && (text_[pos_] == 'x' || text_[pos_] == 'd')) {
            const char op = text_[pos_++];
            if (!operandFollows()) continue;  // "5x" is 5
            const int32_t rhs = factor(depth);
            value = op == 'x' ? Mul(value, rhs) : Div(value, rhs);
        }
        return value;
    }

    int32_t factor(int depth) {
        skipLeadingOperators();
        bool negate = false;
        // Each minus toggles the sign, so "--5" is 5 and "---5" is -5.
        while (pos_ < text_.size() && text_[pos_] == '-') {
            negate = !negate;
            ++pos_;
        }
        const int32_t value = unsignedFactor(depth);
        return negate ? Neg(value) : value;
    }

    int32_t unsignedFactor(int depth) {
        // Groups deeper than any game shows are read as if their '(' were not there.
        if (depth >= MaxGroupDepth)
            while (pos_ < text_.size() && text_[pos_] == '(') ++pos_;
        // A missing operand at the end of the text counts as 0, so "-" alone gives 0.
        if (pos_ >= text_.size()) return 0;
        if (text_[pos_] == '(') {
            ++pos_;
            const int32_t inner = expression(depth + 1);
            // An unclosed group is accepted, so "(2+3" gives 5.
            if (pos_ < text_.size() && text_[pos_] == ')') ++pos_;
            return inner;
        }
        int32_t value = 0;
        while (pos_ < text_.size() && IsDigit(text_[pos_])) value = Add(Mul(value, 10), text_[pos_++] - '0');
        // Skipping the characters after a number lets "12 x3" give 36. A space before an operand
        // is not skipped this way.
        skipJunk();
        return value;
    }

    // An operand that starts with 'x', 'd' or '+' lacks its left side: pass over them.
    void skipLeadingOperators() {
        while (pos_ < text_.size() && (text_[pos_] == 'x' || text_[pos_] == 'd' || text_[pos_] == '+')) ++pos_;
    }

    // Anything that is neither operator, digit nor parenthesis ends a number.
    void skipJunk() {
        while (pos_ < text_.size() && !IsOperator(text_[pos_]) && !IsDigit(text_[pos_]) && text_[pos_] != '(' &&
               text_[pos_] != ')')
            ++pos_;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

// The non-empty pieces of the text between the separator characters.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // Using '<=' keeps the piece after the last separator, and empty pieces are dropped, so "1==2"
    // splits into "1" and "2".
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// The strict reading: recursive descent that refuses anything but a well-formed
// expression, in 64-bit arithmetic checked against the 32-bit range.
class ExactParser {
public:
    explicit ExactParser(std::string_view text) : text_(text) {}

    std::optional<int32_t> whole() {
        const std::optional<int64_t> v = expression(0);
        // Any unread character, such as a space or a stray ')', makes the whole text fail.
        if (!v || pos_ != text_.size()) return std::nullopt;
        return int32_t(*v);
    }

private:
    static bool InRange(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

    std::optional<int64_t> expression(int depth) {
        bool negate = false;
        // A minus is accepted only at the start of the text or of a group, so "2x-3" fails because
        // factor takes no sign.
        if (peek() == '-') {  // a leading minus, at the start of the text or of a group
            negate = true;
            ++pos_;
        }
        std::optional<int64_t> value = term(depth);
        if (!value) return std::nullopt;
        if (negate) *value = -*value;
        while (peek() == '+' || peek() == '-') {
            const char op = text_[pos_++];
            const std::optional<int64_t> rhs = term(depth);
            if (!rhs) return std::nullopt;
            *value = op == '+' ? *value + *rhs : *value - *rhs;
            if (!InRange(*value)) return std::nullopt;
        }
        return value;
    }

    std::optional<int64_t> term(int depth) {
        std::optional<int64_t> value = factor(depth);
        if (!value) return std::nullopt;
        while (peek() == 'x' || peek() == 'd') {
            const char op = text_[pos_++];
            const std::optional<int64_t> rhs = factor(depth);
            if (!rhs) return std::nullopt;
            if (op == 'x') {
                *value *= *rhs;
            } else {
                // Division must be exact: "8d2" gives 4, while "7d2" and "5d0" give nothing.
                if (*rhs == 0 || *value % *rhs != 0) return std::nullopt;
                *value /= *rhs;
            }
            // Every intermediate value is checked after each step, and a product of two 32-bit
            // values fits in 64 bits, so no 64-bit overflow can occur before this check.
            if (!InRange(*value)) return std::nullopt;
        }
        return value;
    }

    std::optional<int64_t> factor(int depth) {
        if (peek() == '(') {
            if (depth >= MaxGroupDepth) return std::nullopt;
            ++pos_;
            const std::optional<int64_t> inner = expression(depth + 1);
            if (!inner || peek() != ')') return std::nullopt;
            ++pos_;
            return inner;
        }
        constexpr size_t MaxDigits = 9;
        const size_t start = pos_;
        int64_t value = 0;
        while (pos_ < text_.size() && IsDigit(text_[pos_])) {
            // Capping numbers at 9 digits keeps each literal below 10^9, so it fits 32 bits. A
            // 10-digit number fails.
            if (pos_ - start == MaxDigits) return std::nullopt;
            value = value * 10 + (text_[pos_++] - '0');
        }
        if (pos_ == start) return std::nullopt;
        return value;
    }

    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

int32_t parseLeadingNumber(std::string_view text) {
    size_t k = 0;
    while (k < text.size() && (text[k] == ' ' || (text[k] >= '\t' && text[k] <= '\r'))) ++k;
    bool negative = false;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) negative = text[k++] == '-';
    int32_t value = 0;
    while (k < text.size() && IsDigit(text[k])) value = Add(Mul(value, 10), text[k++] - '0');
    return negative ? Neg(value) : value;
}

int32_t evaluateSum(std::string_view text) {
    Parser parser(text);
    return parser.expression();
}

// Each pass takes the first ')' and the last '(' before it, which is always an innermost group,
// and replaces the group with its lenient value. For example, "(1+(2x3))" becomes "(1+6)", then
// "7". An unclosed '(' takes everything to the end of the text, and an unopened ')' is erased.
std::string resolveParentheses(std::string_view text) {
    std::string t(text);
    for (;;) {
        const size_t close = t.find(')');
        const size_t open = t.rfind('(', close == std::string::npos ? std::string::npos : close);
        if (open == std::string::npos) {
            if (close == std::string::npos) return t;
            t.erase(close, 1);  // a ')' without its '('
            continue;
        }
        const size_t end = close == std::string::npos ? t.size() : close;
        const int32_t value = evaluateSum(std::string_view(t).substr(open + 1, end - open - 1));
        // A negative group value is written with its sign, so "(2-5)x3" becomes "-3x3" and then
        // evaluates to -9.
        t.replace(open, (close == std::string::npos ? end : end + 1) - open, std::to_string(value));
    }
}

std::string findMissingOperator(std::string_view text) {
    const std::vector<std::string_view> sides = Split(text, '=');
    if (sides.size() != 2) return {};
    // Only the leading integer of the right side is the target; any expression after it is
    // ignored.
    const int32_t target = parseLeadingNumber(sides[1]);
    // The index order fixes the returned digit: '0' is minus, '1' plus, '2' times and '3' divide.
    // Every 'b' gets the same operator, the first match wins, and an empty string means none
    // matched.
    static constexpr char Operators[4] = {'-', '+', 'x', 'd'};
    for (int i = 0; i < 4; ++i) {
        std::string candidate(sides[0]);
        for (char& c : candidate)
            if (c == 'b') c = Operators[i];
        if (evaluateSum(resolveParentheses(candidate)) == target) return std::string(1, char('0' + i));
    }
    return {};
}

std::optional<int32_t> evaluateExact(std::string_view text) { return ExactParser(text).whole(); }

std::optional<int32_t> findMissingOperatorExact(std::string_view text) {
    const size_t equals = text.find('=');
    // Exactly one '=' is required, unlike the lenient search, which accepts "==".
    if (equals == std::string_view::npos || text.find('=', equals + 1) != std::string_view::npos) return std::nullopt;
    const std::string_view left = text.substr(0, equals);
    if (left.find('b') == std::string_view::npos) return std::nullopt;
    // The right side must itself be a well-formed expression, and it is evaluated strictly.
    const std::optional<int32_t> target = evaluateExact(text.substr(equals + 1));
    if (!target) return std::nullopt;
    static constexpr char Operators[4] = {'-', '+', 'x', 'd'};
    for (int32_t i = 0; i < 4; ++i) {
        std::string candidate(left);
        for (char& c : candidate)
            if (c == 'b') c = Operators[i];
        const std::optional<int32_t> value = evaluateExact(candidate);
        // This returns the same index mapping as findMissingOperator, but as a number rather than
        // a digit character.
        if (value && *value == *target) return i;
    }
    return std::nullopt;
}

}  // namespace zandrel
