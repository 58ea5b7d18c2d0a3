// The programs' command line: the options and their values, what is refused and why,
// the usage, and the window toolkit's own options handed on untouched.
#include "app/ProgramOptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace zandrel {
namespace {

// Never is the quitAfterMs a run gets when no time is given and when zero seconds are given, as
// the "zero means never" case expects.
constexpr uint64_t Never = 0;
// Longest is where MillisecondsOf stops: seconds whose milliseconds do not fit in 64 bits, such as
// 1e17 or 1e300, give this value.
constexpr uint64_t Longest = std::numeric_limits<uint64_t>::max();

// A toolkit with a flag and an option that takes a value, as Qt's -reverse and -geometry.
constexpr ToolkitOption Toolkit[] = {{"reverse", false}, {"geometry", true}};

// Every table case is parsed with the program name "zandrel", PNG pictures and the two-option
// toolkit above, so the cases below need list only their arguments.
CommandLine Parse(const std::vector<std::string>& arguments) {
    return ParseCommandLine(arguments, CommandLineFlavour{"zandrel", "PNG", Toolkit});
}

// The toolkit field lists the arguments that must be handed on for the toolkit, in the order they
// were given, with any value that belongs to them.
struct RunCase {
    const char* name;
    std::vector<std::string> arguments;
    ProgramOptions expected;
    std::vector<std::string> toolkit;
};

// Worked values: "--quit-after 2.5" is 2.5 x 1000 = 2500 ms, "--quit-after=4" is 4000, and
// 0.000001 s is 0.001 ms, which is rounded up to 1 so that it is not taken as never. In the last
// case, -geometry takes the next argument, +870+40, as its value, and the toolkit option is
// recognised with two dashes and an equals sign as well.
const RunCase RunCases[] = {
    {"nothing", {}, {}, {}},
    {"all",
     {"--autoplay", "--games", "3", "--quit-after", "2.5", "--screenshot", "w.png"},
     {true, 3, 2500, "w.png"},
     {}},
    {"values after equals", {"--games=7", "--quit-after=4", "--screenshot=a b.png"}, {false, 7, 4000, "a b.png"}, {}},
    {"zero means never", {"--games", "0", "--quit-after", "0"}, {false, 0, Never, ""}, {}},
    {"the largest game count", {"--games", "2147483647"}, {false, 2147483647, Never, ""}, {}},
    {"a screenshot name in UTF-8", {"--screenshot", "Fen\xC3\xAAtre.png"}, {false, 0, Never, "Fen\xC3\xAAtre.png"}, {}},
    // Any positive time, however short, is a time, not "never".
    {"a thousandth of a millisecond", {"--quit-after", "0.000001"}, {false, 0, 1, ""}, {}},
    {"a fraction of a second", {"--quit-after", ".25"}, {false, 0, 250, ""}, {}},
    // A very long time stays a very long time: 10^16 seconds are 10^19 milliseconds,
    // still within 64 bits; 10^17 seconds are beyond them and wait as long as any can.
    {"seconds in exponent notation", {"--quit-after", "1e16"}, {false, 0, 10000000000000000000u, ""}, {}},
    {"seconds beyond 64 bits of milliseconds", {"--quit-after", "1e17"}, {false, 0, Longest, ""}, {}},
    {"the toolkit's options in any order",
     {"-reverse", "--games", "2", "-geometry", "+870+40", "--autoplay", "--geometry=10x10"},
     {true, 2, Never, ""},
     {"-reverse", "-geometry", "+870+40", "--geometry=10x10"}},
};

// Each case must reach Run with status 0. The ASSERT stops that case on failure and prints the
// parser's message, so the cause of an unexpected refusal shows.
TEST(ParseCommandLine, TakesTheOptionsAndTheirValues) {
    for (const RunCase& c : RunCases) {
        SCOPED_TRACE(c.name);
        const CommandLine parsed = Parse(c.arguments);
        ASSERT_EQ(parsed.outcome, CommandLine::Outcome::Run) << parsed.message;
        EXPECT_EQ(parsed.options.autoplay, c.expected.autoplay);
        EXPECT_EQ(parsed.options.games, c.expected.games);
        EXPECT_EQ(parsed.options.quitAfterMs, c.expected.quitAfterMs);
        EXPECT_EQ(parsed.options.screenshot, c.expected.screenshot);
        EXPECT_EQ(parsed.toolkitArguments, c.toolkit);
        EXPECT_EQ(parsed.status, 0);
    }
}

// why only has to appear somewhere in the message, so the wording around it can change without
// breaking the case.
struct RefusedCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* why;  // a part of the message
};

// These cases test the limits: 2147483648 is one past the largest 32-bit signed count, 1e400 is
// beyond a double, an empty value after an equals sign counts as a missing value, and an option
// given a second time is refused.
const RefusedCase RefusedCases[] = {
    {"unknown option", {"--fast"}, "not expected: --fast"},
    {"an argument that is no option", {"soon"}, "not expected: soon"},
    {"missing value", {"--games"}, "--games: 1 required N missing"},
    {"negative games", {"--games", "-1"}, "\"-1\" is not a whole number from 0 to 2147483647"},
    {"games beyond 32 bits", {"--games", "2147483648"}, "\"2147483648\" is not a whole number"},
    {"games with a fraction", {"--games", "2.5"}, "\"2.5\" is not a whole number"},
    {"games in hexadecimal", {"--games", "0x10"}, "\"0x10\" is not a whole number"},
    {"negative seconds", {"--quit-after", "-3"}, "\"-3\" is not a number of seconds of 0 or more"},
    {"seconds not a number", {"--quit-after", "soon"}, "\"soon\" is not a number of seconds"},
    {"seconds with trailing text", {"--quit-after", "4s"}, "\"4s\" is not a number of seconds"},
    {"infinite seconds", {"--quit-after", "inf"}, "\"inf\" is not a number of seconds"},
    {"seconds that are no number at all", {"--quit-after", "nan"}, "\"nan\" is not a number of seconds"},
    {"seconds beyond a double", {"--quit-after", "1e400"}, "\"1e400\" is not a number of seconds"},
    {"flag with a value", {"--autoplay=1"}, "autoplay"},
    {"empty screenshot name", {"--screenshot="}, "--screenshot: 1 required FILE missing"},
    {"an option twice", {"--games", "1", "--games", "2"}, "--games"},
};

// Every refusal must state its reason, point to --help and end with a positive status.
TEST(ParseCommandLine, RefusesWhatItCannotTakeAndSaysWhy) {
    for (const RefusedCase& c : RefusedCases) {
        SCOPED_TRACE(c.name);
        const CommandLine parsed = Parse(c.arguments);
        ASSERT_EQ(parsed.outcome, CommandLine::Outcome::Refused);
        EXPECT_NE(parsed.message.find(c.why), std::string::npos) << parsed.message;
        EXPECT_NE(parsed.message.find("Run with --help for more information."), std::string::npos) << parsed.message;
        EXPECT_GT(parsed.status, 0);
    }
}

// The program name and the picture format in the usage text come from the flavour, so this test
// expects Zandrel.exe and BMP. The valid --games 3 placed before the flag shows that help is still
// chosen.
TEST(ParseCommandLine, HelpShowsTheUsageOfTheProgramAndItsPictureFormat) {
    for (const char* flag : {"--help", "-h"}) {
        SCOPED_TRACE(flag);
        // Help wins over anything else on the line.
        const CommandLine parsed = ParseCommandLine(std::vector<std::string>{"--games", "3", flag},
                                                    CommandLineFlavour{"Zandrel.exe", "BMP", {}});
        ASSERT_EQ(parsed.outcome, CommandLine::Outcome::Help);
        EXPECT_EQ(parsed.status, 0);
        for (const char* part : {"Usage: Zandrel.exe [OPTIONS]", "--autoplay", "--games N", "--quit-after SECONDS",
                                 "--screenshot FILE", "save a BMP picture of the window as the program ends"})
            EXPECT_NE(parsed.message.find(part), std::string::npos) << part << "\n" << parsed.message;
    }
}

// An empty toolkit list means -geometry is an unknown option here.
TEST(ParseCommandLine, WithoutAToolkitItsOptionsAreRefused) {
    const CommandLine parsed =
        ParseCommandLine(std::vector<std::string>{"-geometry", "+1+1"}, CommandLineFlavour{"Zandrel.exe", "BMP", {}});
    EXPECT_EQ(parsed.outcome, CommandLine::Outcome::Refused);
}

// Each result is rounded up to a whole millisecond: 0.0004 s is 0.4 ms, which gives 1. Negative
// seconds give 0, and seconds whose milliseconds reach the top of 64 bits stop at Longest.
TEST(MillisecondsOf, RoundsUpAndStopsAtTheTopOf64Bits) {
    const struct {
        double seconds;
        uint64_t ms;
    } cases[] = {{0, 0},          {-1, 0},      {0.0004, 1},        {1, 1000},         {2.5, 2500},
                 {1e16, 10000000000000000000u}, {1.8446744073709552e16, Longest}, {1e300, Longest}};
    // The seconds are printed with any failure, so the row that failed can be identified.
    for (const auto& c : cases) EXPECT_EQ(MillisecondsOf(c.seconds), c.ms) << c.seconds;
}

}  // namespace
}  // namespace zandrel
