// zandrel-glyph-table: the build step that turns the glyph data file into the text
// recogniser's constant table, with the learning tool's own parser of the file.
//
//   zandrel-glyph-table <glyphs.txt> <GlyphTableData.cpp>
//
// A bad line stops the build with "<file>:<line>: <reason>", the form editors and
// build logs link to.
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

#include "imaging/GlyphFile.h"
#include "imaging/GlyphTable.h"
#include "platform/FileOpen.h"
#include "platform/FileReplacement.h"

namespace {

using zandrel::GlyphEntry;
using zandrel::GlyphFile;
using zandrel::GlyphSetData;
namespace platform = zandrel::platform;

std::string Source(const GlyphFile& file) {
    std::ostringstream body;
    size_t values = 0, entries = 0;
    for (const GlyphSetData& set : file.Sets()) {
        body << "    // Glyph set " << set.id << ": run tolerance " << set.runTolerance << ", row-shape limit "
             << set.rowShapeLimit << ".\n    " << set.id << ", " << set.runTolerance << ", " << set.rowShapeLimit
             << ",\n";
        values += 3;
        for (const GlyphEntry& e : set.entries) {
            int32_t width = 0, height = 0;
            body << "    ";
            for (size_t k = 0; k < e.values.size(); ++k) {
                const int32_t v = e.values[k];
                body << v << ",";
                if (k + 1 < e.values.size()) body << " ";
                if (v == 0) ++height;
                if (height == 0 && v > 0) width += v;
            }
            const char c = zandrel::GlyphCharacter(e.values.back());
            const std::string shown = c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
            body << "  // \"" << shown << "\" " << width << " x " << height << " (glyphs.txt line " << e.line << ")\n";
            values += e.values.size();
            ++entries;
        }
        body << "    2000,  // end of glyph set " << set.id << "\n";
        ++values;
    }
    std::ostringstream out;
    out << "// Generated from imaging/glyphs.txt by zandrel-glyph-table; do not edit.\n// " << entries
        << " entries, " << values << " values.\n#include \"imaging/GlyphTable.h\"\n\nnamespace zandrel {\n\n";
    if (values == 0)
        out << "std::span<const int32_t> GlyphTable() { return {}; }\n";
    else
        out << "namespace {\n\nconst int32_t Values[] = {\n"
            << body.str() << "};\n\n}  // namespace\n\nstd::span<const int32_t> GlyphTable() { return Values; }\n";
    out << "\n}  // namespace zandrel\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zandrel-glyph-table <glyphs.txt> <output.cpp>\n");
        return 2;
    }
    std::string error;
    const std::optional<GlyphFile> file = GlyphFile::Load(argv[1], error);
    if (!file) {
        std::fprintf(stderr, "%s\nThe glyph data file has a bad line; the glyph table was not built.\n", error.c_str());
        return 1;
    }
    // Written every time, even unchanged: the build reruns this step when the program
    // is newer than its output, and an output left old would be rerun on every build.
    // Replaced whole: a build stopped half way leaves the old source, never half a table.
    error = platform::ReplaceFileWith(platform::Utf8Path(argv[2]), Source(*file), platform::FileAccess::AsUsual);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
