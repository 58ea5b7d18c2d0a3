// A glyph data file (imaging/glyphs.txt, or a player's own) as the build, the program
// and the learning tool read it: the build step that turns it into the glyph table runs
// this parser, so none of them can disagree on a line. Set lines "set <id>,<run tolerance>,<row-shape limit>",
// entry lines of run lengths with 0 after each row and a negative character code, "#"
// comments. Standard library only: it is built for the machine that runs the build.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zandrel {

// The data file is a few hundred kilobytes; anything past this is no glyph file.
constexpr size_t MaxGlyphFileBytes = size_t(1) << 24;

struct GlyphEntry {
    std::vector<int32_t> values;  // runs, row ends and the code
    int line = 0;                 // 1-based line of the file
};

struct GlyphSetData {
    int32_t id = 0;
    int32_t runTolerance = 0;
    int32_t rowShapeLimit = 0;
    int line = 0;
    std::vector<GlyphEntry> entries;
};

class GlyphFile {
public:
    // Empty optional and "line N: reason" in error for a file the build would refuse.
    static std::optional<GlyphFile> Parse(const std::string& text, std::string& error);
    static std::optional<GlyphFile> Load(const std::filesystem::path& path, std::string& error);

    // The table the build makes of the file.
    std::vector<int32_t> Table() const;
    const std::vector<GlyphSetData>& Sets() const { return sets_; }
    const GlyphSetData* Set(int32_t id) const;

    // The entry of the set whose runs (everything but the code) are exactly these.
    const GlyphEntry* Find(int32_t setId, const std::vector<int32_t>& runs) const;

    // Adds an entry line (with a comment) at the end of the set. False with a reason
    // when the set is missing or the entry breaks a rule of the file.
    bool Append(int32_t setId, const std::vector<int32_t>& entry, const std::string& comment, std::string& error);

    std::string Text() const;
    // Replaces the file atomically (platform/FileReplacement.h): a failed write leaves the
    // old one and no temporary.
    bool Save(const std::filesystem::path& path, std::string& error) const;

private:
    std::vector<std::string> lines_;
    std::vector<GlyphSetData> sets_;
};

// "" when the values form an entry the file accepts (runs of 1 to 999, every row ended
// by 0, rows of one width, a code of -9999, -1..-9 or -32..-126); the reason otherwise.
std::string CheckEntry(const std::vector<int32_t>& values);

// The entry line's text: values joined by ",".
std::string EntryText(const std::vector<int32_t>& values);

}  // namespace zandrel
