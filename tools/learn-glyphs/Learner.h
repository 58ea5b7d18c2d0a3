// Learning glyph entries from recorded frames whose text is known.
//
// Every reading of a frame runs the text recogniser with learning on over the glyph
// table of the data file as it grows: an unknown glyph is saved and logged by the
// recogniser, and the frame's ground truth says which character it is. The logged
// signature with that character's code becomes a new entry at the end of its set,
// unless the same signature already stands there for another character.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "Frames.h"
#include "imaging/GlyphFile.h"

namespace zandrel::learn {

struct LearnReport {
    int framesRead = 0;
    int readingsUsed = 0;
    int glyphsAdded = 0;
    std::vector<std::string> added;     // one line per new entry
    std::vector<std::string> refused;   // contradicting entries
    std::vector<std::string> problems;  // unusable readings, misreads, missing signatures
    std::string error;                  // why nothing could be learned at all; empty when learning ran
};

// Learns from the frames into `glyphs`; the frames' pictures are used up. The
// recogniser's learning folder is <work>/unknown (created; the glyph pictures and
// DebugLog.txt stay there); when it cannot be written, nothing is read and the report's
// error says so. With `readBeside` (a player's file beside the built-in table) the
// glyphs are read with that table joined with the file, so only what neither knows is
// learned.
LearnReport LearnFromFrames(GlyphFile& glyphs, std::vector<Recording>& frames, const std::filesystem::path& work,
                            std::span<const int32_t> readBeside = {});

}  // namespace zandrel::learn
