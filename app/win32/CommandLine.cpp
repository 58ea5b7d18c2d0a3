/*
 * Turns the program's arguments into ProgramOptions, checking each option and value in order. It
 * stops at the first problem and puts a message in error. ReadCount and ReadSeconds accept only
 * plain digits (and a point for seconds), so signs, spaces and exponents are refused. An option
 * given twice keeps the later value.
 */
#include "app/win32/CommandLine.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace zandrel {

namespace {

// A whole decimal number from 0 to INT_MAX, nothing else in the text.
bool ReadCount(const std::string& text, int& out) {
    // Ten digits at most keeps value inside long long during the loop. For example, "2147483648"
    // passes the length check but is over INT_MAX and refused, while "007" reads as 7.
    if (text.empty() || text.size() > 10) return false;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > INT_MAX) return false;
    out = int(value);
    return true;
}

// A finite decimal number of 0 or more, nothing else in the text.
bool ReadSeconds(const std::string& text, double& out) {
    // The character check refuses signs, exponents, "inf" and "nan" before strtod runs. strtod
    // must then use the whole text, so "1.2.3" (it stops at the second point) and "." (it reads
    // nothing) are refused.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value) || value < 0) return false;
    out = value;
    return true;
}

ParsedCommandLine Refuse(std::string why) {
    ParsedCommandLine result;
    result.error = std::move(why);
    return result;
}

}  // namespace

const char* CommandLineUsage() {
    return "usage: Zandrel.exe [--autoplay] [--games N] [--quit-after SECONDS] [--screenshot FILE.bmp]\n"
           "  --autoplay             switch automatic play on once the game is found\n"
           "  --games N              end once this many games were counted (0: never)\n"
           "  --quit-after SECONDS   end after this many seconds (0: never)\n"
           "  --screenshot FILE.bmp  save a BMP picture of the window as the program ends\n";
}

ParsedCommandLine ParseCommandLine(std::span<const std::string> arguments) {
    ParsedCommandLine result;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::string value;
        bool inlineValue = false;
        // Only options starting with "--" split at the first "=". So "--games=3" gives name
        // "--games" and value "3", while "-h=1" stays whole and is an unknown argument.
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
            inlineValue = true;
        }
        if (name == "--autoplay" || name == "--help" || name == "-h") {
            if (inlineValue) return Refuse(name + " takes no value");
            (name == "--autoplay" ? result.options.autoplay : result.options.help) = true;
            continue;
        }
        if (name != "--games" && name != "--quit-after" && name != "--screenshot")
            return Refuse("unknown argument: " + arguments[i]);
        if (!inlineValue) {
            if (i + 1 >= arguments.size()) return Refuse(name + " needs a value");
            // The next argument is taken as the value whatever it looks like, so "--games
            // --autoplay" fails as a count.
            value = arguments[++i];
        }
        if (name == "--games" && !ReadCount(value, result.options.games))
            return Refuse("--games wants a whole number of 0 or more, not \"" + value + "\"");
        if (name == "--quit-after" && !ReadSeconds(value, result.options.quitAfter))
            return Refuse("--quit-after wants a number of seconds of 0 or more, not \"" + value + "\"");
        if (name == "--screenshot") {
            if (value.empty()) return Refuse("--screenshot needs a file name");
            result.options.screenshot = value;
        }
    }
    // ok is set only when every argument was read. Help does not stop parsing, so later arguments
    // are still checked.
    result.ok = true;
    return result;
}

}  // namespace zandrel
