// The program's command line, the same on every platform:
//
//   zandrel [--autoplay] [--games N] [--quit-after SECONDS] [--screenshot FILE]
//
// --autoplay switches automatic play on once the game is found; --games and
// --quit-after end the program (0, as without them: never); --screenshot saves a
// picture of the window as the screen shows it as the program ends. A value follows
// its option as the next argument or after "=" ("--games=3"); -h and --help show the
// usage. The window toolkit's own options (Qt's -geometry, -style...) are handed to
// the toolkit untouched.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

struct ProgramOptions {
    bool autoplay = false;
    int32_t games = 0;         // end once this many games were counted; 0: never
    uint64_t quitAfterMs = 0;  // end after this many milliseconds; 0: never
    std::string screenshot;    // where the window's picture goes as the program ends
    friend bool operator==(const ProgramOptions&, const ProgramOptions&) = default;
};

// An option of the window toolkit, named without its dashes: "-name" and "--name"
// both name it, "-name=value" gives it a value, and one that takes a value takes the
// next argument when no "=" does.
struct ToolkitOption {
    std::string_view name;
    bool takesValue = false;
};

// What differs between the programs' command lines.
struct CommandLineFlavour {
    std::string programName;    // as the usage names the program
    std::string pictureFormat;  // what --screenshot writes: "PNG" or "BMP"
    std::span<const ToolkitOption> toolkitOptions;
};

struct CommandLine {
    enum class Outcome { Run, Help, Refused };
    Outcome outcome = Outcome::Refused;
    ProgramOptions options;      // for Run
    std::string message;         // Help: the usage; Refused: why, and where the usage is
    int status = 0;              // the parser's exit status: 0 for Help, above 0 for Refused
    std::vector<std::string> toolkitArguments;  // for the toolkit, in their order
};

// The arguments after the program's name, as UTF-8.
CommandLine ParseCommandLine(std::span<const std::string> arguments, const CommandLineFlavour& flavour);

// The values as the options take them, nothing else in the text: a whole number from
// 0 to 2147483647 in decimal digits; a finite decimal number of seconds of 0 or more
// ("2.5", "1e16").
std::optional<int32_t> ReadGameCount(std::string_view text);
std::optional<double> ReadSeconds(std::string_view text);
// Seconds as milliseconds, rounded up so that no positive time becomes "never"; a
// time beyond the 64-bit range of milliseconds (some 584 million years) is its top.
uint64_t MillisecondsOf(double seconds);

}  // namespace zandrel
