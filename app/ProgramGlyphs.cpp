/*
 * Loads the learning settings and the player's glyph file once, keeping the messages for the front
 * end to show; applyTo then gives the combined tables, and a screen keeper when learning is on, to
 * a live game.
 */
#include "app/ProgramGlyphs.h"

#include "imaging/PlayerGlyphs.h"
#include "settings/SettingsFile.h"

namespace zandrel {

ProgramGlyphs::ProgramGlyphs() : learning_(LoadGlyphLearning(SettingsFile())) {
    PlayerGlyphs player = LoadPlayerGlyphs(learning_.glyphFile);
    if (!player.error.empty()) error_ = player.error + "; reading with the built-in glyphs only";
    // A failed read still lets the program run: tables_ stays as default-built unless the file
    // yielded entries.
    if (!player.table.empty()) {
        tables_ = GlyphTables(std::move(player.table), std::move(player.taught));
        notes_.push_back(std::to_string(player.entries) + " glyphs of your own from " + learning_.glyphFile.string());
    }
    if (learning_.keepUnknown)
        notes_.push_back("screens with unknown glyphs are kept in " + learning_.folder.string());
}

void ProgramGlyphs::applyTo(LiveGame& game) const {
    game.useGlyphs(tables_);
    if (learning_.keepUnknown) game.keeper = std::make_unique<GlyphKeeper>(learning_.folder);
}

}  // namespace zandrel
