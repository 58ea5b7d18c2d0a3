// The expression evaluator against an oracle, and findMissingOperator consistent with
// the evaluator.
//
// The first byte picks the mode. Expressions are built as trees from the bytes and
// valued here the player's way (32-bit wrap after each operation, division truncating
// toward zero, a division by zero leaving the dividend); the evaluator must agree, and
// the exact evaluator must give the same value exactly when the expression is
// well-formed and exact (no wrap, no inexact division) and nothing otherwise.
// Raw text in the round's alphabet must never crash. An equation "left=right" with
// blanks: the answer is the first operator in button order (-, +, x, d) that makes the
// left side's value the right side's number, and none when none does.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "play/ExpressionEvaluator.h"

namespace {

int32_t Wrap(int64_t v) { return int32_t(uint32_t(uint64_t(v))); }

int32_t Apply(char op, int32_t a, int32_t b) {
    switch (op) {
        case '+': return Wrap(int64_t(a) + b);
        case '-': return Wrap(int64_t(a) - b);
        case 'x': return Wrap(int64_t(a) * b);
        default: {
            if (b == 0) return a;
            const int64_t q = (a < 0 ? -int64_t(a) : int64_t(a)) / (b < 0 ? -int64_t(b) : int64_t(b));
            return Wrap((a < 0) == (b < 0) ? q : -q);
        }
    }
}

int Rank(char op) { return op == '+' || op == '-' ? 1 : 2; }

struct Built {
    std::string text;
    int32_t value;
    int rank;  // 3 for numbers and groups
    // Well-formed as the game writes expressions, and exact: numbers of at most nine
    // digits, a minus only at the start of the text or of a group, every division
    // exact, every value within 32 bits. evaluateExact has a value only then.
    bool exact;
};

bool Fits(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

bool ExactlyApplies(char op, int32_t a, int32_t b) {
    switch (op) {
        case '+': return Fits(int64_t(a) + b);
        case '-': return Fits(int64_t(a) - b);
        case 'x': return Fits(int64_t(a) * b);
        default: return b != 0 && int64_t(a) % b == 0 && Fits(int64_t(a) / b);
    }
}

Built Generate(FuzzedDataProvider& in, int depth) {
    if (depth == 0 || in.ConsumeIntegralInRange<int>(0, 9) < 3) {
        const uint32_t n = in.ConsumeBool() ? in.ConsumeIntegralInRange<uint32_t>(0, 12)
                                            : in.ConsumeIntegralInRange<uint32_t>(0, 2147483647);
        if (depth > 0 && in.ConsumeIntegralInRange<int>(0, 9) == 0) {
            const Built inner = Generate(in, depth - 1);
            return Built{"-(" + inner.text + ")", Wrap(-int64_t(inner.value)), 3,
                         inner.exact && Fits(-int64_t(inner.value))};
        }
        return Built{std::to_string(n), int32_t(n), 3, n <= 999999999};
    }
    const char op = "+-xd"[in.ConsumeIntegralInRange<int>(0, 3)];
    Built l = Generate(in, depth - 1), r = Generate(in, depth - 1);
    if (l.rank < Rank(op) || in.ConsumeIntegralInRange<int>(0, 4) == 0) l.text = "(" + l.text + ")";
    if (r.rank <= Rank(op) || in.ConsumeIntegralInRange<int>(0, 4) == 0) r.text = "(" + r.text + ")";
    const bool exact = l.exact && r.exact && r.text[0] != '-' && ExactlyApplies(op, l.value, r.value);
    return Built{l.text + op + r.text, Apply(op, l.value, r.value), Rank(op), exact};
}

int32_t Value(const std::string& text) { return zandrel::evaluateSum(zandrel::resolveParentheses(text)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
        case 0: {
            const Built e = Generate(in, in.ConsumeIntegralInRange<int>(1, 6));
            if (Value(e.text) != e.value) std::abort();
            const std::optional<int32_t> exact = zandrel::evaluateExact(e.text);
            if (exact.has_value() != e.exact || (exact && *exact != e.value)) std::abort();
            if (e.rank == 3 && Value("-" + e.text) != Wrap(-int64_t(e.value))) std::abort();
            break;
        }
        case 1: {
            // Misread text of the alphabet and anything else: a value, never a crash.
            const std::string text = in.ConsumeRemainingBytesAsString();
            (void)Value(text);
            (void)zandrel::findMissingOperator(text);
            (void)zandrel::parseLeadingNumber(text);
            (void)zandrel::evaluateExact(text);
            (void)zandrel::findMissingOperatorExact(text);
            break;
        }
        default: {
            std::string left;
            const size_t length = in.ConsumeIntegralInRange<size_t>(1, 24);
            for (size_t k = 0; k < length; ++k) left += "0123456789bb()+-xd"[in.ConsumeIntegralInRange<int>(0, 17)];
            const std::string right = std::to_string(in.ConsumeIntegralInRange<int32_t>(-100, 1000));
            const std::string answer = zandrel::findMissingOperator(left + "=" + right);
            const int32_t target = zandrel::parseLeadingNumber(right);
            int first = -1;
            for (int i = 0; i < 4 && first < 0; ++i) {
                std::string candidate = left;
                for (char& c : candidate)
                    if (c == 'b') c = "-+xd"[i];
                if (Value(candidate) == target) first = i;
            }
            if (answer != (first < 0 ? std::string() : std::string(1, char('0' + first)))) std::abort();
            // The exact search: the first operator whose equation holds in exact
            // arithmetic; nothing without a blank.
            const std::optional<int32_t> exactAnswer = zandrel::findMissingOperatorExact(left + "=" + right);
            std::optional<int32_t> exactFirst;
            const std::optional<int32_t> rightValue = zandrel::evaluateExact(right);
            for (int i = 0; i < 4 && !exactFirst && left.find('b') != std::string::npos && rightValue; ++i) {
                std::string candidate = left;
                for (char& c : candidate)
                    if (c == 'b') c = "-+xd"[i];
                if (zandrel::evaluateExact(candidate) == rightValue) exactFirst = i;
            }
            if (exactAnswer != exactFirst) std::abort();
        }
    }
    return 0;
}
