// The glyphs a player taught the program, read at start beside the built-in table,
// and the keeping of screens with unknown glyphs when the player asked for it. Every
// front end of the live program sets these up the same way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/LiveGame.h"
#include "imaging/GlyphTables.h"
#include "settings/GlyphLearning.h"

namespace zandrel {

class ProgramGlyphs {
public:
    // Reads the settings' learning keys and the player's glyph file.
    ProgramGlyphs();

    // Has the game read with the player's glyphs beside the built-in ones, and keep the
    // screens with unknown glyphs when learning is on.
    void applyTo(LiveGame& game) const;

    // What a front end tells the player: lines about the table and the kept screens,
    // and the reason a glyph file was not used.
    const std::vector<std::string>& notes() const { return notes_; }
    const std::string& error() const { return error_; }

private:
    GlyphLearning learning_;
    GlyphTables tables_;
    std::vector<std::string> notes_;
    std::string error_;
};

}  // namespace zandrel
