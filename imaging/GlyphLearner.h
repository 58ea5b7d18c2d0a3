// The learning mode of the text reader: every glyph the table does not know is saved
// once (by the checksum of its two-colour picture) as "<prefix><n>.bmp", and its
// signature is logged to DebugLog.txt beside it, to grow the table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/TextReader.h"

namespace zandrel {

class GlyphLearner {
public:
    // Saves under the prefix (LearningPrefix() for the program's own folder). The log of
    // an earlier learner under the same prefix is replaced at the first line.
    explicit GlyphLearner(std::string prefix);

    void learn(const Picture& glyph, const TextStyle& style);

    // How many glyphs were saved, and the checksums of their two-colour pictures.
    int32_t saved() const { return counter_; }
    const std::vector<uint32_t>& checksums() const { return checksums_; }
    const std::string& prefix() const { return prefix_; }

private:
    std::string prefix_;
    std::vector<uint32_t> checksums_;
    int32_t counter_ = 0;
    bool logStarted_ = false;
};

// "<executable path cut before its last 'R'>unknown<separator>new_lett_": the start of
// the names of learned glyph files, in UTF-8. Without an 'R' the folder is relative to
// the current directory.
std::string LearningPrefix();
// The developer log of the learning mode: DebugLog.txt in the folder of the prefix.
std::filesystem::path LearningLogPath(const std::string& prefix);

}  // namespace zandrel
