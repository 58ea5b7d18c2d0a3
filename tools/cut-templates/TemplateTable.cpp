/*
 * Reads tab-separated tables into rows. ReadTable loads a regular file of at most 16 MiB, skips
 * empty lines and lines starting with '#', splits every other line on tabs and hands the fields to
 * a parser for the table's row type. It stops at the first line that parser rejects, naming the
 * path and line number. Rows are appended to out, so rows read before a failure stay there.
 */
#include "TemplateTable.h"

#include <sstream>

#include "platform/FileOpen.h"
#include "platform/FileRead.h"

namespace zandrel::tools {
namespace {

// getline drops a trailing empty field: "a\tb\t" gives two parts, not three, so a line ending in a
// tab fails the field count.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, '\t')) parts.push_back(part);
    return parts;
}

// The whole text must be a number: "12x" stops after two characters and is refused, and stol's
// exceptions on empty or out-of-range text become false.
bool ToInt(const std::string& s, int32_t& v) {
    try {
        size_t used = 0;
        long n = std::stol(s, &used);
        if (used != s.size()) return false;
        v = static_cast<int32_t>(n);
        return true;
    } catch (...) {
        return false;
    }
}

template <typename Row, typename Parse>
bool ReadTable(const std::string& path, std::vector<Row>& out, std::string* error, Parse parse) {
    // A table is a few kilobytes; only a regular file is read (a pipe is refused).
    const platform::FileRead file = platform::ReadRegularFile(platform::Utf8Path(path), {size_t(1) << 24});
    if (file.status != platform::FileRead::Status::Read) {
        if (error) *error = "cannot read " + path + (file.error.empty() ? "" : ": " + file.error);
        return false;
    }
    std::istringstream in(file.bytes);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // A '#' only counts at the very start; a line of spaces is not empty and goes to the
        // parser.
        if (line.empty() || line[0] == '#') continue;
        Row row;
        if (!parse(SplitTabs(line), row)) {
            if (error) *error = path + ":" + std::to_string(lineNo) + ": malformed line";
            return false;
        }
        out.push_back(row);
    }
    return true;
}

}  // namespace

bool ReadTemplateTable(const std::string& path, std::vector<TemplatePlace>& out, std::string* error) {
    return ReadTable(path, out, error, [](const std::vector<std::string>& f, TemplatePlace& t) {
        // Fields in order: id, width, height, fixture, left, top, tolerance, search; width and
        // height must be positive, left and top may be any integer.
        if (f.size() != 8) return false;
        t.fixture = f[3];
        t.search = f[7];
        return ToInt(f[0], t.id) && ToInt(f[1], t.width) && ToInt(f[2], t.height) && ToInt(f[4], t.left) &&
               ToInt(f[5], t.top) && ToInt(f[6], t.tolerance) && t.width > 0 && t.height > 0;
    });
}

bool ReadFixtureIndex(const std::string& path, std::vector<FixtureEntry>& out, std::string* error) {
    return ReadTable(path, out, error, [](const std::vector<std::string>& f, FixtureEntry& e) {
        // Fields in order: name, code, window picture.
        if (f.size() != 3) return false;
        e.name = f[0];
        e.windowPng = f[2];
        return ToInt(f[1], e.code);
    });
}

}  // namespace zandrel::tools
