// Keeps the screens whose puzzle text held glyphs the glyph tables do not know, for the
// player to teach the program their browser's font (zandrel-learn-glyphs --player):
// the frame's pixels as <name>.bmp and what is known of the screen as <name>.json (the
// game-type code, the origin, the text as read with "." for each unknown glyph, and an
// empty "text" for the player to fill in). One file pair per puzzle, named by its
// checksum, and at most MaxKeptScreens of them a run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "desktop/LocatedScreen.h"
#include "play/RoundData.h"

namespace zandrel {

class GlyphKeeper {
public:
    static constexpr int32_t MaxKeptScreens = 200;

    explicit GlyphKeeper(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // After a reading of the screen: keeps it when its text had unknown glyphs and its
    // puzzle was not kept before. False when nothing was kept.
    bool keep(const LocatedScreen& screen, const RoundData& round);

    int32_t kept() const { return kept_; }
    // Why the last screen could not be kept ("" when it could).
    const std::string& error() const { return error_; }

private:
    std::filesystem::path folder_;
    int32_t kept_ = 0;
    uint32_t lastChecksum_ = 0;
    bool any_ = false;
    std::string error_;
};

}  // namespace zandrel
