// Recorded frames of the game: a window capture as PNG and its ground truth as JSON,
// side by side in one folder as <name>.png (or the file the JSON names) and
// <name>.json.
//
// The JSON gives the screen's game-type code ("code", or "gameType"), the origin in
// window coordinates ("origin": [x, y], {"x": x, "y": y} or {"window": [x, y]}), and
// what the screen shows: "text" for the arithmetic (8) and missing-operator (6)
// rounds, "score" and "tokens" for the results screen (12). The window capture may be
// named by "files": {"window": "<file>"}. A page the browser drew enlarged ("pageRatio",
// screen pixels per page pixel, above 1) is sampled back to page pixels as the
// program samples it, and its lines are read there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "imaging/PageSampling.h"
#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace zandrel::learn {

// One line of glyphs on a frame, and the text the frame shows there.
struct Reading {
    std::string what;  // "score", "tokens", "expression"
    Rect rect;         // window coordinates
    int32_t glyphSet = 0;
    ColorRef ink = 0;
    int32_t tolerance = 0;
    std::string text;  // spaces removed
};

// A recorded screen and the lines of text to learn from it.
struct Recording {
    std::string name;
    std::string read;  // the text as the program read it ("read", kept screens only)
    Picture window;    // page pixels where the page was drawn enlarged
    std::vector<Reading> readings;
    // Why the frame teaches nothing though it was read (no readings then): an enlarged
    // page the capture does not place, or lines it does not bear out.
    std::string skipped;
};

// Whether every character of a frame's text is printable ASCII (spaces allowed): a
// control byte would be learned under the code of a digit (byte 1 under "1") and land
// raw in the data file.
bool Printable(const std::string& text);

// The lines a screen of the game-type code shows, with the text given for each
// (empty list for codes without text).
std::vector<Reading> ReadingsFor(int32_t code, Point origin, const std::string& text, const std::string& score,
                                 const std::string& tokens);

// The sampling of the latest enlarged page placed on its own: the frames of one
// recording show the board at one place, so a mostly flat screen (the results screen)
// is sampled as the one before was, as the program does, if its capture bears that out.
struct KeptSampling {
    double ratio = 0;
    int32_t width = 0, height = 0;
    std::optional<PageSampling> sampling;
};

// A frame's JSON is a few hundred bytes; anything past this is no frame.
inline constexpr size_t MaxFrameJsonBytes = size_t(1) << 24;

// The frame from its JSON file and the picture beside it; false and a reason when
// either cannot be read (only regular files are read: a pipe is refused).
bool LoadFrame(const std::filesystem::path& json, Recording& frame, std::string& error, KeptSampling* kept = nullptr);
// Every <name>.json of the folder, sorted by name.
std::vector<std::filesystem::path> FrameFiles(const std::filesystem::path& folder);

// PNG files to and from 32-bit pictures (the alpha channel is dropped).
Picture LoadPng(const std::filesystem::path& path, std::string& error);
bool SavePng(const Picture& picture, const std::filesystem::path& path);

}  // namespace zandrel::learn
