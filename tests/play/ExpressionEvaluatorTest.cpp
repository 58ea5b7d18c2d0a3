#include "play/ExpressionEvaluator.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace zandrel {
namespace {

TEST(EvaluateSum, ArithmeticAsThePlayerReadsIt) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"2+3x4", 14},
        {"12d4x3", 9},       // equal rank, left to right
        {"7d0", 7},          // division by zero skipped
        {"7d2", 3},          // truncation
        {"-7d2", -3},        // toward zero
        {"8-3-2", 3},
        {"", 0},
        {"(2+3)x4", 20},
        {"(1+2)x(3+4)", 21},
        {"(1-5)x2", -8},     // the group's minus is kept
        {"-(3+5)", -8},
        {"-3+5", 2},         // a leading minus
        {"2x(3x(4-6))", -12},
        {"2x-3", -6},
        {"3--4", 7},
        {"10d(5-5)", 10},    // a group worth 0 divides nothing
        {"2147483647+1", INT32_MIN},   // wraps
        {"65536x65536", 0},
        {"(0-2147483647-1)d-1", INT32_MIN},  // the most negative value over -1 does not trap
        // Misread text never fails.
        {"5x", 5},
        {"x5", 5},
        {"5xx3", 15},
        {"4+", 4},
        {"(2+3", 5},
        {"2+3)", 5},
        {"1=2", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(evaluateSum(resolveParentheses(c.text)), c.value) << c.text;
    for (const Case& c : cases) EXPECT_EQ(evaluateSum(c.text), c.value) << c.text << " (parentheses left in)";
    // Operands with no operator between them end, whatever they are worth.
    for (const char* text : {"2(3)", "(2)(3)", "2)(", "((((", "))))", "=b?"}) evaluateSum(resolveParentheses(text));
}

TEST(ResolveParentheses, ReplacesGroupsByTheirValues) {
    struct Case {
        const char* text;
        const char* resolved;
    } cases[] = {
        {"(2+3)x4", "5x4"},
        {"(1+2)x(3+4)", "3x7"},
        {"(1-5)x2", "-4x2"},
        {"2x((1+1)x3)", "2x6"},
        {"(2", "2"},
        {")3(", "30"},
        {"12+4", "12+4"},
    };
    for (const Case& c : cases) EXPECT_EQ(resolveParentheses(c.text), c.resolved) << c.text;
}

TEST(FindMissingOperator, ButtonOfTheFittingOperator) {
    struct Case {
        const char* text;
        const char* answer;
    } cases[] = {
        {"3b4=12", "2"},
        {"3b4=7", "1"},
        {"8b2=4", "3"},   // 8-2, 8+2, 8x2 do not fit
        {"6b3=2", "3"},
        {"5b5=0", "0"},   // minus is tried first
        {"2b2b2=6", "1"}, // every blank gets the same operator
        {"(9b3)x2=6", "3"},
        {"2x3b1=5", "0"}, // times binds tighter
        {"3b4=-1", "0"},
        {"3b4", ""},      // no equation
        {"3b4=12=12", ""},
        {"=12", ""},
        {"3b4=99", ""},   // nothing fits
    };
    for (const Case& c : cases) EXPECT_EQ(findMissingOperator(c.text), c.answer) << c.text;
}

TEST(EvaluateSum, DeepGroupsAndSignRunsDoNotExhaustTheStack) {
    // Garbage a misreading could produce: the evaluators must end, not recurse without bound.
    const std::string opens(200000, '('), minuses(200000, '-');
    evaluateSum(opens + "1");
    evaluateSum(minuses + "1");
    evaluateSum(resolveParentheses(opens + "1" + std::string(200000, ')')));
    EXPECT_EQ(evaluateSum(std::string(MaxGroupDepth + 5, '(') + "7"), 7);
    EXPECT_FALSE(evaluateExact(opens + "1"));
    EXPECT_FALSE(findMissingOperatorExact(opens + "1b1=2"));
}

TEST(EvaluateExact, OnlyWellFormedExpressionsHaveAValue) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        {"7x8", 56},
        {"2+3x4", 14},
        {"12d4x3", 9},
        {"100-(20+30)", 50},
        {"(3+4)x6", 42},
        {"(1+2)x(3+4)", 21},
        {"((2+3)x(4-1))d5", 3},
        {"(1-5)x2", -8},
        {"-3+5", 2},
        {"2x(-3+1)", -4},
        {"90-27+5", 68},
        {"999999999", 999999999},
        // Misread or cut text: nothing to type.
        {"", std::nullopt},
        {"7x", std::nullopt},
        {"x7", std::nullopt},
        {"7xx8", std::nullopt},
        {"7-2)x(9-3)+1", std::nullopt},   // a cut bracket
        {"(7-2", std::nullopt},
        {"7(2)", std::nullopt},
        {"(2)(3)", std::nullopt},
        {"3+.", std::nullopt},
        {"3+4b2", std::nullopt},
        {"1=1", std::nullopt},
        {"2x-3", std::nullopt},          // a sign only opens the text or a group
        {"3--4", std::nullopt},
        {"7d2", std::nullopt},           // no game shows an inexact division
        {"7d0", std::nullopt},
        {"7d(2-2)", std::nullopt},
        {"1000000000", std::nullopt},    // ten digits
        {"65536x65536", std::nullopt},   // leaves the 32-bit range
        {"2147483647+1", std::nullopt},
        {"3 + 4", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(evaluateExact(c.text), c.value) << c.text;
}

TEST(FindMissingOperatorExact, FirstOperatorThatFitsAWellFormedEquation) {
    struct Case {
        const char* text;
        std::optional<int32_t> button;
    } cases[] = {
        {"3b4=12", 2},
        {"3b4=7", 1},
        {"8b2=4", 3},
        {"6b3=2", 3},
        {"5b5=0", 0},
        {"2b2b2=6", 1},
        {"2b2=4", 1},          // plus and times both fit; either is right, plus comes first
        {"(9b3)x2=6", 3},
        {"3+4b2=11", 2},
        {"(3+4)b2=14", 2},
        {"2x3b1=5", 0},
        {"13b7=91", 2},
        {"36b6=6", 3},
        {"7b2=3", std::nullopt},   // only an inexact division would "fit"
        {"3b4", std::nullopt},
        {"3b4=12=12", std::nullopt},
        {"34=12", std::nullopt},   // no blank
        {"3b4=", std::nullopt},
        {"3b.=12", std::nullopt},
        {"3b4=99", std::nullopt},
        {"3bb4=12", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(findMissingOperatorExact(c.text), c.button) << c.text;
}

TEST(ParseLeadingNumber, ReadsLikeAtoi) {
    EXPECT_EQ(parseLeadingNumber("  -42xyz"), -42);
    EXPECT_EQ(parseLeadingNumber("+7"), 7);
    EXPECT_EQ(parseLeadingNumber("x7"), 0);
    EXPECT_EQ(parseLeadingNumber(""), 0);
}

}  // namespace
}  // namespace zandrel
