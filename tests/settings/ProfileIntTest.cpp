#include "settings/ProfileInt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>

namespace zandrel {
namespace {

struct IntCase {
    std::string_view text;
    int32_t expected;
};

constexpr int32_t Missing = 77;

TEST(ParseProfileInt, ReadsLeadingBlanksSignAndDecimalDigitsOnly) {
    const IntCase cases[] = {
        {"5", 5},
        {"  7", 7},
        {"\t-3", -3},
        {"+4", 4},
        {"007", 7},
        {"12abc", 12},      // trailing text ignored
        {"12 # fast", 12},  // a comment after the value
        {" 1 2", 1},        // the first number only
        {"abc", 0},         // no digits: 0, not the default
        {"-", 0},
        {"+-1", 0},
        {"0x10", 0},        // decimal only
        {"1.9", 1},
        {"", Missing},      // blank: no number at all
        {"  \t ", Missing},
        {"2147483647", std::numeric_limits<int32_t>::max()},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483648", std::numeric_limits<int32_t>::min()},  // modulo 2^32
        {"4294967297", 1},
        {"99999999999999999999", int32_t(uint32_t(1661992959u))},
    };
    for (const IntCase& c : cases) EXPECT_EQ(ParseProfileInt(c.text, Missing), c.expected) << '"' << c.text << '"';
}

}  // namespace
}  // namespace zandrel
