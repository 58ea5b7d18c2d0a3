// The Windows program's command line, the same options as the Linux program's:
//
//   Zandrel.exe [--autoplay] [--games N] [--quit-after SECONDS] [--screenshot FILE.bmp]
//
// A value follows its option as the next argument or after "=" ("--games=3").
#pragma once

#include <span>
#include <string>

namespace zandrel {

struct ProgramOptions {
    bool autoplay = false;  // switch automatic play on once the game is found
    int games = 0;          // end once this many games were counted (0: never)
    double quitAfter = 0;   // end after this many seconds (0: never)
    std::string screenshot; // the BMP file the window's picture goes to as the program ends
    bool help = false;      // only show the usage
};

struct ParsedCommandLine {
    bool ok = false;
    ProgramOptions options;
    std::string error;  // why the line was refused, when not ok
};

// The arguments after the program's name (UTF-8).
ParsedCommandLine ParseCommandLine(std::span<const std::string> arguments);

// The usage lines shown for --help and after an error.
const char* CommandLineUsage();

}  // namespace zandrel
