// The glyph data parser the build and the learning tool share: any text. A file it
// accepts gives a table whose every set can be found and whose text reads back to the
// same table.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "imaging/GlyphFile.h"
#include "imaging/GlyphTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zandrel;
    std::string error;
    const std::optional<GlyphFile> file =
        GlyphFile::Parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!file) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    const std::vector<int32_t> table = file->Table();
    for (const GlyphSetData& set : file->Sets()) {
        const GlyphSetInfo info = FindGlyphSet(table, set.id);
        if (!info.found || info.runTolerance != set.runTolerance || info.rowShapeLimit != set.rowShapeLimit)
            std::abort();
        for (const GlyphEntry& e : set.entries)
            if (!CheckEntry(e.values).empty()) std::abort();
    }
    const std::optional<GlyphFile> again = GlyphFile::Parse(file->Text(), error);
    if (!again || again->Table() != table) std::abort();
    return 0;
}
