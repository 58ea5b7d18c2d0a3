// Keeps the screens whose puzzle text held glyphs the glyph tables do not know, for the
// player to teach the program their browser's font (zandrel-learn-glyphs --player):
// the frame's pixels as <name>.bmp and what is known of the screen as <name>.json (the
// game-type code, the origin, the text as read with "." for each unknown glyph, and an
// empty "text" for the player to fill in). One file pair per puzzle, named by its
// checksum.
//
// The folder is bounded across runs, in screens and in bytes: before a screen is kept,
// the oldest kept ones go until the new one fits. Nothing is kept while the disk has
// little free space left.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "desktop/LocatedScreen.h"
#include "play/RoundData.h"

namespace zandrel {

struct KeepLimits {
    int32_t maxScreens = 200;                     // screens in the folder
    uint64_t maxBytes = uint64_t(256) << 20;      // their files together
    uint64_t minFreeBytes = uint64_t(1) << 30;    // free space the disk keeps for everything else
};

class GlyphKeeper {
public:
    explicit GlyphKeeper(std::filesystem::path folder, KeepLimits limits = {})
        : folder_(std::move(folder)), limits_(limits) {}

    // After a reading of the screen: keeps it when its text had unknown glyphs and its
    // puzzle was not kept before. False when nothing was kept.
    bool keep(const LocatedScreen& screen, const RoundData& round);

    // Screens kept by this run.
    int32_t kept() const { return kept_; }
    // Why the last screen could not be kept ("" when it could).
    const std::string& error() const { return error_; }

private:
    // Drops the oldest screens until one of `bytes` more fits; false when it cannot.
    bool makeRoom(uint64_t bytes);

    std::filesystem::path folder_;
    KeepLimits limits_;
    int32_t kept_ = 0;
    uint32_t lastChecksum_ = 0;
    bool any_ = false;
    std::string error_;
};

}  // namespace zandrel
