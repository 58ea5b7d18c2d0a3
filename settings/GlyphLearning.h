// A setting of the program's own, beside the user's eight: whether screens whose puzzle
// text holds glyphs the program does not know are kept, so that the player can teach it
// the font of their browser (README, "Teaching Zandrel your browser's font"). Off unless
// the settings file says "LearnGlyphs:1" in section GENERAL; the options dialog does not
// show it. The kept screens and the player's glyph file live beside the settings file.
#pragma once

#include <filesystem>

#include "settings/SettingsFile.h"

namespace zandrel {

inline constexpr const char* LearningFolderName = "Learning";

struct GlyphLearning {
    bool keepUnknown = false;          // keep the screens with unknown glyphs
    std::filesystem::path folder;      // where they are kept
    std::filesystem::path glyphFile;   // the player's glyph file, read at start
};

GlyphLearning LoadGlyphLearning(const SettingsFile& config);

}  // namespace zandrel
