/*
 * Reads, checks, extends and writes glyph data text. Parse keeps every raw line in lines_, so Text
 * gives the file back line for line, and it builds sets_ from the stripped lines, with each set
 * and entry remembering its 1-based line. Append inserts the new entry's text into that line list
 * and parses the result again, so a grown file passes exactly the checks a loaded one does. Table
 * flattens sets_ in file order.
 */
#include "imaging/GlyphFile.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <system_error>

#include "imaging/GlyphTable.h"
#include "imaging/FileBytes.h"
#include "platform/FileReplacement.h"

namespace zandrel {

namespace {

std::string Strip(const std::string& raw) {
    // Everything after '#' is comment, and every space, tab and CR is dropped, even inside a line:
    // "set 2001, 3, 4  # x" becomes "set2001,3,4".
    std::string line = raw.substr(0, raw.find('#'));
    std::string out;
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\r') out += c;
    return out;
}

// Comma-separated integers written the one way the file allows: an optional minus, no
// leading zeros, no "-0", nothing beyond 32 bits. False for anything else, so that no
// value has two spellings.
bool ParseValues(const std::string& text, std::vector<int32_t>& values) {
    values.clear();
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        const size_t digits = !part.empty() && part[0] == '-' ? 1 : 0;
        // A bare "-" or an empty part, as in "1,,2", has no digits; more than 10 digits cannot fit
        // 32 bits.
        if (part.size() == digits || part.size() - digits > 10) return false;
        for (size_t k = digits; k < part.size(); ++k)
            if (part[k] < '0' || part[k] > '9') return false;
        // Rejects "07" and "-0" but keeps "0"; after these checks stoll sees at most a sign and 10
        // digits, so it cannot throw.
        if (part[digits] == '0' && (part.size() > digits + 1 || digits == 1)) return false;
        const int64_t value = std::stoll(part);
        if (value < INT32_MIN || value > INT32_MAX) return false;
        values.push_back(int32_t(value));
    }
    // getline yields no part after a final comma, so without this check "1,2," would pass as 1,2.
    return !text.empty() && text.back() != ',';
}

std::vector<int32_t> RunsOf(const std::vector<int32_t>& entry) {
    return std::vector<int32_t>(entry.begin(), entry.end() - (entry.empty() ? 0 : 1));
}

}  // namespace

std::string CheckEntry(const std::vector<int32_t>& values) {
    if (values.size() < 3) return "an entry needs at least one row and a code";
    const int32_t code = values.back();
    int64_t width = -1, rowWidth = 0;
    size_t row = 1, runs = 0;
    for (size_t k = 0; k + 1 < values.size(); ++k) {
        const int32_t v = values[k];
        // Every value but the last is a run or a row end, so a negative value here is refused as
        // well.
        if (v < 0 || v > 999) return "run lengths must lie between 1 and 999, each row ended by 0";
        if (v > 0) {
            rowWidth += v;
            ++runs;
            continue;
        }
        if (runs == 0) return "row " + std::to_string(row) + " has no runs";
        // The first finished row fixes the width: "3,2,0,4,1,0,-65" has two rows of 5 and passes.
        if (width < 0) width = rowWidth;
        else if (rowWidth != width)
            return "row " + std::to_string(row) + " is " + std::to_string(rowWidth) + " pixels wide, the first row " +
                   std::to_string(width);
        ++row;
        rowWidth = 0;
        runs = 0;
    }
    // The loop accepts a last row that is never closed; this check refuses it.
    if (values[values.size() - 2] != 0) return "the last row is not ended by 0";
    const bool codeOk = code == -9999 || (code >= -9 && code <= -1) || (code >= -126 && code <= -32);
    if (!codeOk)
        return "character code " + std::to_string(code) +
               " is none of -9999 (\"0\"), -1 to -9 (\"1\" to \"9\") or -32 to -126 (a printable character)";
    return "";
}

std::string EntryText(const std::vector<int32_t>& values) {
    std::string text;
    for (size_t k = 0; k < values.size(); ++k) text += (k ? "," : "") + std::to_string(values[k]);
    return text;
}

std::optional<GlyphFile> GlyphFile::Parse(const std::string& text, std::string& error) {
    GlyphFile file;
    std::stringstream in(text);
    // lines_ keeps each line raw, with comments and CRs, so Text reproduces the file with a
    // newline after every line.
    for (std::string line; std::getline(in, line);) file.lines_.push_back(line);
    std::map<std::pair<int32_t, std::vector<int32_t>>, const GlyphEntry*> seen;
    for (size_t n = 0; n < file.lines_.size(); ++n) {
        const int lineNumber = int(n) + 1;
        const auto fail = [&](const std::string& reason) {
            error = "line " + std::to_string(lineNumber) + ": " + reason;
            return std::nullopt;
        };
        // A NUL byte would end the text early for most readers; it never stands in a line.
        if (file.lines_[n].find('\0') != std::string::npos) return fail("a NUL byte");
        const std::string line = Strip(file.lines_[n]);
        if (line.empty()) continue;
        std::vector<int32_t> values;
        // A stripped line that starts with "set" is a set line, and its three numbers follow
        // directly.
        if (line.rfind("set", 0) == 0) {
            if (!ParseValues(line.substr(3), values) || values.size() != 3 || values[0] < 0 || values[1] < 0 ||
                values[2] < 0)
                return fail("a set line is \"set <id>,<run tolerance>,<row-shape limit>\" with three numbers");
            if (values[0] < 2001 || values[0] > 999999)
                return fail("glyph set id " + std::to_string(values[0]) + " must lie between 2001 and 999999");
            if (values[1] > 999 || values[2] > 999)
                return fail("run tolerance and row-shape limit must lie between 0 and 999");
            if (file.Set(values[0])) return fail("glyph set " + std::to_string(values[0]) + " is opened a second time");
            // The set's own line is kept so that Append can insert after it while the set has no
            // entries.
            file.sets_.push_back(GlyphSetData{values[0], values[1], values[2], lineNumber, {}});
            continue;
        }
        if (file.sets_.empty()) return fail("an entry before the first \"set\" line");
        if (!ParseValues(line, values)) return fail("not a glyph entry: numbers separated by commas");
        if (const std::string reason = CheckEntry(values); !reason.empty()) return fail(reason);
        file.sets_.back().entries.push_back(GlyphEntry{values, lineNumber});
    }
    // Contradictions once every entry has its place (the vectors no longer move).
    for (const GlyphSetData& set : file.sets_)
        for (const GlyphEntry& e : set.entries) {
            // The first entry with given runs holds the key; a later entry with the same runs is
            // allowed only with the same code, and otherwise the error names the later line.
            const auto [it, added] = seen.emplace(std::pair{set.id, RunsOf(e.values)}, &e);
            if (!added && it->second->values.back() != e.values.back()) {
                error = "line " + std::to_string(e.line) + ": the same glyph is \"" +
                        GlyphCharacter(e.values.back()) + "\" here and \"" +
                        GlyphCharacter(it->second->values.back()) + "\" on line " + std::to_string(it->second->line);
                return std::nullopt;
            }
        }
    return file;
}

std::optional<GlyphFile> GlyphFile::Load(const std::filesystem::path& path, std::string& error) {
    // ReadFileBytes is given MaxGlyphFileBytes as its limit, and its error is reported with the
    // path.
    const FileBytesResult bytes = ReadFileBytes(path.string(), MaxGlyphFileBytes);
    if (!bytes.error.empty()) {
        error = path.string() + ": " + bytes.error;
        return std::nullopt;
    }
    std::optional<GlyphFile> file = Parse(std::string(bytes.bytes.begin(), bytes.bytes.end()), error);
    if (!file) error = path.string() + ":" + error.substr(5);
    return file;
}

std::vector<int32_t> GlyphFile::Table() const {
    std::vector<int32_t> table;
    for (const GlyphSetData& set : sets_) {
        // Each set becomes its id, tolerance and row-shape limit, then its entries' values in file
        // order, then GlyphSetEnd.
        table.insert(table.end(), {set.id, set.runTolerance, set.rowShapeLimit});
        for (const GlyphEntry& e : set.entries) table.insert(table.end(), e.values.begin(), e.values.end());
        table.push_back(GlyphSetEnd);
    }
    return table;
}

const GlyphSetData* GlyphFile::Set(int32_t id) const {
    for (const GlyphSetData& set : sets_)
        if (set.id == id) return &set;
    return nullptr;
}

const GlyphEntry* GlyphFile::Find(int32_t setId, const std::vector<int32_t>& runs) const {
    const GlyphSetData* set = Set(setId);
    if (!set) return nullptr;
    for (const GlyphEntry& e : set->entries)
        if (e.values.size() == runs.size() + 1 && std::equal(runs.begin(), runs.end(), e.values.begin())) return &e;
    return nullptr;
}

bool GlyphFile::Append(int32_t setId, const std::vector<int32_t>& entry, const std::string& comment,
                       std::string& error) {
    const GlyphSetData* set = Set(setId);
    if (!set) {
        error = "the data file has no glyph set " + std::to_string(setId);
        return false;
    }
    if (const std::string reason = CheckEntry(entry); !reason.empty()) {
        error = reason;
        return false;
    }
    const int after = set->entries.empty() ? set->line : set->entries.back().line;
    std::vector<std::string> lines = lines_;
    lines.insert(lines.begin() + after, EntryText(entry) + (comment.empty() ? "" : "  # " + comment));
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    // Reparsing applies every rule again, including conflicts with earlier entries, and renumbers
    // the lines below the insert; on failure this file is left unchanged.
    std::optional<GlyphFile> grown = Parse(text, error);
    if (!grown) return false;
    *this = std::move(*grown);
    return true;
}

std::string GlyphFile::Text() const {
    std::string text;
    for (const std::string& l : lines_) text += l + "\n";
    return text;
}

bool GlyphFile::Save(const std::filesystem::path& path, std::string& error) const {
    error = platform::ReplaceFileWith(path, Text(), platform::FileAccess::AsUsual);
    return error.empty();
}

}  // namespace zandrel
