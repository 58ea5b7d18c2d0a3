/*
 * Checks that TypedAnswer gives the digits of values from 0 to 999. For larger or negative values
 * it gives no text and a reason naming the value.
 */
#include "play/TypedAnswer.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(TypedAnswer, OnlyAnswersThatFitTheAnswerFieldAreTyped) {
    const struct {
        int64_t value;
        std::optional<std::string> typed;
        const char* reason;
    } cases[] = {
        {0, "0", ""},
        {56, "56", ""},
        {999, "999", ""},
        {1000, std::nullopt, "more than three digits: 1000"},  // "100" would be a wrong answer
        {-3, std::nullopt, "negative answer -3"},
        {INT64_MAX, std::nullopt, "more than three digits: 9223372036854775807"},
    };
    // reason starts empty for each case, and a typed answer must leave it empty.
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_EQ(TypedAnswer(c.value, reason), c.typed) << c.value;
        EXPECT_EQ(reason, c.reason) << c.value;
    }
}

}  // namespace
}  // namespace zandrel
