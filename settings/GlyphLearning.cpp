/*
 * Reads the switch, any nonzero value turning it on, and places the learning folder and glyph file
 * in the settings file's own folder.
 */
#include "settings/GlyphLearning.h"

#include "imaging/PlayerGlyphs.h"

namespace zandrel {

GlyphLearning LoadGlyphLearning(const SettingsFile& config) {
    GlyphLearning learning;
    learning.keepUnknown = config.readInt("GENERAL", "LearnGlyphs:", 0) != 0;
    const std::filesystem::path beside = config.path().parent_path();
    learning.folder = beside / LearningFolderName;
    learning.glyphFile = beside / PlayerGlyphFileName;
    return learning;
}

}  // namespace zandrel
