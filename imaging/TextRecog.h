// The text recogniser: reads one line of glyphs that the game draws in one colour
// from a rectangle of a capture source and returns one character per glyph.
//
// The line is cut into glyphs at blank columns; each glyph is captured afresh from
// the source, reduced to its GlyphSignature and looked up in a glyph set of the glyph
// table. A glyph that matches nothing reads as ".". The learning mode saves such
// glyphs as BMP files and logs their signatures, to grow the table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/Capture.h"
#include "imaging/GlyphIndex.h"

namespace zandrel {

class TextRecog {
public:
    // How a glyph is looked up: through the index, or by the plain walk over the set
    // (both give the same character; the walk is the reference).
    enum class Lookup { Indexed, Linear };

    TextRecog() = default;
    virtual ~TextRecog() {}

    // The capture source (the desktop window: the live screen; any other window: the
    // current WindowSnapshot) and the glyph set of the next reads.
    void Setup(WindowHandle source, int32_t glyphSetId);
    WindowHandle SourceWindow() const { return source_; }
    int32_t GlyphSetId() const { return glyphSetId_; }

    // Another table than the active one (ActiveGlyphTable.h): tools, tests, benchmarks.
    // The index must outlive the reads.
    void UseGlyphIndex(const GlyphIndex& index, Lookup lookup = Lookup::Indexed);

    // Reads the rectangle (inclusive, in the source's coordinates). gap: the next glyph
    // is looked for from (end of the last glyph + gap - 1). trim: each glyph's box is
    // narrowed to the rows holding its ink. learn: unknown glyphs go to LearnGlyph.
    std::string ReadText(const Rect& rect, ColorRef ink, ColorRef background, bool learn, int32_t tolerance,
                         int32_t gap, bool trim);

    // The boxes ReadText cuts from the rectangle, in reading order, in the source's
    // coordinates (what ReadText then captures afresh and recognises).
    std::vector<Rect> CutGlyphs(const Rect& rect, ColorRef ink, ColorRef background, int32_t tolerance, int32_t gap,
                                bool trim) const;

    char RecognizeGlyph(const Picture& glyph, ColorRef ink, ColorRef background, int32_t tolerance) const;

    // Saves a glyph not seen before (by the checksum of its two-colour picture) as
    // "<prefix><n>.bmp" and logs its signature text to DebugLog.txt beside it.
    static void LearnGlyph(const Picture& glyph, ColorRef ink, ColorRef background, int32_t tolerance,
                           const std::string& prefix);

    // Over the two-colour picture of the rectangle, from column x: the last blank column
    // before the first glyph that follows a blank column; -1 when there is none.
    static int32_t FindGlyphStart(const Picture& twoColour, const Rect& rect, int32_t x, ColorRef ink);
    // The first column from x on without ink; -1 when there is none.
    static int32_t FindGlyphEnd(const Picture& twoColour, const Rect& rect, int32_t x, ColorRef ink);

private:
    WindowHandle source_ = 0;
    int32_t glyphSetId_ = 0;
    const GlyphIndex* index_ = nullptr;  // null: the active table
    Lookup lookup_ = Lookup::Indexed;
};

// "<executable path cut before its last 'R'>unknown<separator>new_lett_": the start of
// the names of learned glyph files, in UTF-8. Without an 'R' the folder is relative to
// the current directory.
std::string LearningPrefix();
// The developer log of the learning mode: DebugLog.txt in the folder of the prefix.
std::filesystem::path LearningLogPath(const std::string& prefix);

// The learning state shared by every recogniser: checksums of the glyphs saved so far
// and the saved-glyph counter.
struct LearningState {
    std::vector<uint32_t> checksums;
    int32_t counter = 0;
};
const LearningState& CurrentLearningState();
// Starts learning over: no glyph saved, no log line written (tests, tools).
void ResetLearningState();

// The digits of the text as a decimal number, every other character skipped; negative
// when the text starts with "-". 32-bit arithmetic that wraps.
int32_t ParseNumber(std::string_view text);

}  // namespace zandrel
