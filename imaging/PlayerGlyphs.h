// The glyphs a player taught the program for a browser whose text the built-in table
// does not read: a glyph data file of the player's own ("Glyphs.txt" beside the
// settings file), grown by zandrel-learn-glyphs --player. Its entries are read after
// the built-in entries of their set: an exact entry wins wherever it stands, so a glyph
// either table knows exactly reads as before, and two tables that disagree leave the
// glyph unknown.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "imaging/GlyphFile.h"

namespace zandrel {

inline constexpr const char* PlayerGlyphFileName = "Glyphs.txt";

// The built-in table with the file's entries at the end of their sets. The built-in
// set's parameters hold; a set the built-in table lacks is read by no reader and left
// out.
std::vector<int32_t> JoinGlyphTables(std::span<const int32_t> builtIn, const GlyphFile& player);

struct PlayerGlyphs {
    std::vector<int32_t> table;  // the joined table; empty when there is nothing to join
    std::vector<int32_t> taught; // the player's entries alone, for the shape stage
    size_t entries = 0;          // the player's entries in it
    std::string error;           // why the file was not used ("" when it was, or is missing)
};

// The player's file joined with the built-in table. A missing file is no error; a file
// that cannot be read or breaks a rule of the data file is not used, and says why.
PlayerGlyphs LoadPlayerGlyphs(const std::filesystem::path& file);

// A new player's file: the set lines of the built-in table's sets and no entries.
std::string NewPlayerGlyphText();

}  // namespace zandrel
