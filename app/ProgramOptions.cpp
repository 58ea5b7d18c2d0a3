/*
 * Parses the command line in two passes. The window toolkit's options are split off by name and
 * kept in order; the rest go to a CLI11 parser. Its checks and the final conversions share
 * ReadGameCount, ReadSeconds and MillisecondsOf, so text the checks accept converts the same way
 * afterwards. A help request or a refused argument returns the parser's message and exit status;
 * otherwise the texts become numbers, an absent option giving 0.
 */
#include "app/ProgramOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace zandrel {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The toolkit option an argument names, with whether the argument carries its value.
const ToolkitOption* ToolkitOptionOf(std::string_view argument, std::span<const ToolkitOption> options,
                                     bool& valueJoined) {
    // A single and a double dash name the same option; an argument without a leading dash is ours.
    // Example: "--style=fusion" gives the name "style" with valueJoined true.
    if (argument.size() < 2 || argument[0] != '-') return nullptr;
    std::string_view name = argument.substr(argument[1] == '-' ? 2 : 1);
    const size_t equals = name.find('=');
    valueJoined = equals != std::string_view::npos;
    if (valueJoined) name = name.substr(0, equals);
    for (const ToolkitOption& option : options)
        if (!name.empty() && option.name == name) return &option;
    return nullptr;
}

// Takes the toolkit's options and their values out of `arguments`.
std::vector<std::string> TakeToolkitArguments(std::vector<std::string>& arguments,
                                              std::span<const ToolkitOption> options) {
    std::vector<std::string> ours, toolkit;
    for (size_t i = 0; i < arguments.size(); ++i) {
        bool valueJoined = false;
        const ToolkitOption* option = ToolkitOptionOf(arguments[i], options, valueJoined);
        if (!option) {
            ours.push_back(std::move(arguments[i]));
            continue;
        }
        toolkit.push_back(std::move(arguments[i]));
        // A separate value is taken only when another argument follows; a trailing option that
        // wants one goes to the toolkit alone. Example: "-geometry 800x600 --games 3" leaves
        // "--games", "3" as ours.
        if (option->takesValue && !valueJoined && i + 1 < arguments.size())
            toolkit.push_back(std::move(arguments[++i]));
    }
    arguments = std::move(ours);
    return toolkit;
}

// A check of an option's text that names what the option wants.
CLI::Validator Wants(bool (*valid)(const std::string&), std::string what) {
    return CLI::Validator(
        [valid, what](std::string& text) -> std::string {
            // CLI11 reads an empty string as a pass; otherwise the message quotes the text and
            // what was wanted.
            return valid(text) ? std::string() : "\"" + text + "\" is not " + what;
        },
        "", "");
}

}  // namespace

std::optional<int32_t> ReadGameCount(std::string_view text) {
    // Digits only, so "+5", "-1" and spaces are refused before from_chars; a value above
    // 2147483647 comes back from from_chars as out of range.
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ReadSeconds(std::string_view text) {
    // Plain decimal notation only: from_chars would also take "inf" and "nan".
    if (text.empty() || !(IsDigit(text[0]) || text[0] == '.')) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "2.5x" is refused, and so is "1e400", which overflows a
    // double.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

uint64_t MillisecondsOf(double seconds) {
    // Zero, negative and NaN (which fails the comparison) all give 0, which callers read as never.
    if (!(seconds > 0)) return 0;
    // Example: 0.0001 s is 0.1 ms, rounded up to 1, so no positive time becomes 0.
    const double ms = std::ceil(seconds * 1000);
    // 2^64 is exact as a double; anything from there on does not fit.
    constexpr double Beyond = 18446744073709551616.0;
    // Converting a double at or above 2^64 to uint64_t would be undefined, so those values clamp
    // to the top.
    return ms >= Beyond ? std::numeric_limits<uint64_t>::max() : uint64_t(ms);
}

CommandLine ParseCommandLine(std::span<const std::string> arguments, const CommandLineFlavour& flavour) {
    CommandLine result;
    std::vector<std::string> ours(arguments.begin(), arguments.end());
    // Done first because CLI11 refuses arguments it does not know, and Qt's options would be among
    // them.
    result.toolkitArguments = TakeToolkitArguments(ours, flavour.toolkitOptions);

    CLI::App cli{"Zandrel: hints and automatic play for the brain-training game"};
    cli.name(flavour.programName);
    // Kept as text so that the validators and the conversion below read them the same way; an
    // absent option leaves the text empty.
    std::string games, quitAfter;
    cli.add_flag("--autoplay", result.options.autoplay, "switch automatic play on once the game is found")
        ->disable_flag_override();
    cli.add_option("--games", games, "end once this many games were counted (0: never)")
        ->type_name("N")
        ->check(Wants([](const std::string& t) { return ReadGameCount(t).has_value(); },
                      "a whole number from 0 to 2147483647"));
    cli.add_option("--quit-after", quitAfter, "end after this many seconds (0: never)")
        ->type_name("SECONDS")
        ->check(Wants([](const std::string& t) { return ReadSeconds(t).has_value(); },
                      "a number of seconds of 0 or more"));
    cli.add_option("--screenshot", result.options.screenshot,
                   "save a " + flavour.pictureFormat + " picture of the window as the program ends")
        ->type_name("FILE");

    // CLI11 takes the arguments last first.
    std::reverse(ours.begin(), ours.end());
    try {
        cli.parse(ours);
    } catch (const CLI::ParseError& error) {
        std::ostringstream out, err;
        // cli.exit writes the usage to out or the reason to err and returns the exit code; a help
        // request gives 0.
        result.status = cli.exit(error, out, err);
        result.outcome = result.status == 0 ? CommandLine::Outcome::Help : CommandLine::Outcome::Refused;
        result.message = result.status == 0 ? out.str() : err.str();
        return result;
    }
    // Example: "--games=3" gives 3; without --games the text is empty and the count is 0, never.
    result.options.games = games.empty() ? 0 : ReadGameCount(games).value_or(0);
    // Example: "--quit-after 2.5" gives 2500 ms.
    result.options.quitAfterMs = quitAfter.empty() ? 0 : MillisecondsOf(ReadSeconds(quitAfter).value_or(0));
    result.outcome = CommandLine::Outcome::Run;
    return result;
}

}  // namespace zandrel
