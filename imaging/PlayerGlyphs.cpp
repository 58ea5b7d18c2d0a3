/*
 * Joins a player's glyph data file onto the built-in glyph table and writes the text a new such
 * file starts with. LoadPlayerGlyphs counts the player's entries in sets the built-in table has,
 * and only when there are some does it join the tables with JoinGlyphTables.
 */
#include "imaging/PlayerGlyphs.h"

#include <algorithm>
#include <system_error>

#include "imaging/GlyphTable.h"

namespace zandrel {

std::vector<int32_t> JoinGlyphTables(std::span<const int32_t> builtIn, const GlyphFile& player) {
    std::vector<int32_t> joined;
    joined.reserve(builtIn.size());
    // A set is its head (id and two parameters), its entries and the 2000 that ends it;
    // no entry holds 2000 (runs are below 1000, codes negative).
    for (size_t head = 0; head < builtIn.size();) {
        // The end is looked for only past the three head values, so a parameter equal to 2000 is
        // not taken for it.
        const size_t body = std::min(head + 3, builtIn.size());
        const auto end = std::find(builtIn.begin() + ptrdiff_t(body), builtIn.end(), GlyphSetEnd);
        joined.insert(joined.end(), builtIn.begin() + ptrdiff_t(head), end);
        if (const GlyphSetData* set = player.Set(builtIn[head]))
            for (const GlyphEntry& e : set->entries) joined.insert(joined.end(), e.values.begin(), e.values.end());
        joined.push_back(GlyphSetEnd);
        // With no 2000 left, end is the table's end and head passes the size, which ends the loop.
        head = size_t(end - builtIn.begin()) + 1;
    }
    return joined;
}

PlayerGlyphs LoadPlayerGlyphs(const std::filesystem::path& file) {
    PlayerGlyphs result;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return result;
    std::string error;
    const std::optional<GlyphFile> glyphs = GlyphFile::Load(file, error);
    if (!glyphs) {
        result.error = error;
        return result;
    }
    for (const GlyphSetData& set : glyphs->Sets())
        if (FindGlyphSet(GlyphTable(), set.id).found) result.entries += set.entries.size();
    if (result.entries > 0) {
        result.table = JoinGlyphTables(GlyphTable(), *glyphs);
        result.taught = glyphs->Table();
    }
    return result;
}

std::string NewPlayerGlyphText() {
    std::string text =
        "# Glyphs taught by the player (zandrel-learn-glyphs --player), read after the\n"
        "# built-in ones. Lines as in the program's own glyph data file.\n";
    const std::span<const int32_t> table = GlyphTable();
    for (size_t head = 0; head < table.size();) {
        const GlyphSetInfo info = FindGlyphSet(table, table[head]);
        // A head the built-in table does not know as a set ends the text there.
        if (!info.found) break;
        text += "set " + std::to_string(table[head]) + "," + std::to_string(info.runTolerance) + "," +
                std::to_string(info.rowShapeLimit) + "\n";
        head = info.end + 1;
    }
    return text;
}

}  // namespace zandrel
