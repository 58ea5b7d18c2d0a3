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
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Frames.h"
#include "imaging/GlyphFile.h"
#include "imaging/GlyphIndex.h"
#include "imaging/GlyphLearner.h"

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

// Learns from frames into `glyphs`, one frame at a time: a frame's picture is used up
// by its turn and can go before the next frame is read, so a folder of any number of
// frames costs the memory of one. The recogniser's learning folder is <work>/unknown
// (created; the glyph pictures and DebugLog.txt stay there); when it cannot be written
// (tried with a new file that is made without following links and removed again),
// nothing is learned and error() says so. With `readBeside` (a player's file beside
// the built-in table) the glyphs are read with that table joined with the file, so
// only what neither knows is learned.
class FrameLearner {
public:
    FrameLearner(GlyphFile& glyphs, const std::filesystem::path& work, std::span<const int32_t> readBeside = {});
    ~FrameLearner();
    FrameLearner(const FrameLearner&) = delete;
    FrameLearner& operator=(const FrameLearner&) = delete;

    // Why nothing can be learned; empty when learning runs.
    const std::string& error() const { return report_.error; }
    void learn(Recording& frame);
    const LearnReport& report() const { return report_; }

private:
    class Log;
    std::vector<int32_t> table() const;

    GlyphFile& glyphs_;
    std::span<const int32_t> readBeside_;
    LearnReport report_;
    std::unique_ptr<GlyphLearner> learner_;
    std::unique_ptr<Log> log_;
    std::vector<int32_t> table_;
    std::unique_ptr<GlyphIndex> index_;
};

// All the frames through one FrameLearner.
LearnReport LearnFromFrames(GlyphFile& glyphs, std::vector<Recording>& frames, const std::filesystem::path& work,
                            std::span<const int32_t> readBeside = {});

}  // namespace zandrel::learn
