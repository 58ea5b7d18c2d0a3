/*
 * Keeps each screen whose text had unknown glyphs as a .bmp and .json pair in a folder bounded by
 * screen count and total bytes. keep filters by screen type, unknown text, frame and a repeated
 * checksum, checks free disk space, then makeRoom deletes the oldest pairs listed by KeptScreens
 * until the new one fits. The bitmap is written before the JSON, and a failed JSON write removes
 * the bitmap again so no unpaired file stays. kept_ and error_ record the outcome across calls.
 */
#include "app/GlyphKeeper.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <system_error>
#include <vector>

#include "app/JsonString.h"
#include "imaging/BmpFile.h"
#include "platform/FileOpen.h"
#include "platform/FileReplacement.h"
#include "platform/PrivateFolder.h"

namespace zandrel {

namespace {

namespace fs = std::filesystem;

// A kept screen's files as they lie in the folder.
struct KeptScreen {
    fs::file_time_type changed;
    std::string name;
    uint64_t bytes = 0;
    std::vector<fs::path> files;
};

// The kept screens, oldest first: "screen-*" pairs, by the newer of their files.
std::vector<KeptScreen> KeptScreens(const fs::path& folder) {
    // Files are grouped by stem so a screen's .bmp and .json count as one entry with their bytes
    // summed.
    std::map<std::string, KeptScreen> byName;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        const std::string stem = platform::Utf8String(file.stem());
        const fs::path extension = file.extension();
        if (!stem.starts_with("screen-") || (extension != ".json" && extension != ".bmp")) continue;
        if (!platform::IsOwnRegularFile(file)) continue;
        std::error_code fileError;
        KeptScreen& screen = byName[stem];
        screen.name = stem;
        screen.bytes += fs::file_size(file, fileError);
        screen.changed = std::max(screen.changed, fs::last_write_time(file, fileError));
        screen.files.push_back(file);
    }
    std::vector<KeptScreen> screens;
    for (auto& [name, screen] : byName) screens.push_back(std::move(screen));
    // Ties in change time are broken by name, so the order of deletion is fixed.
    std::sort(screens.begin(), screens.end(), [](const KeptScreen& a, const KeptScreen& b) {
        return a.changed != b.changed ? a.changed < b.changed : a.name < b.name;
    });
    return screens;
}

// The BMP file of a frame (24 bits a pixel, rows padded to 4 bytes) and its notes.
uint64_t FilesOf(const Picture& frame) {
    // Rows are 3 bytes a pixel rounded up to 4: width 101 gives 303, then 306; 54 header bytes
    // plus 1024 for the notes, so 101x50 gives 54 + 15300 + 1024 = 16378.
    const uint64_t stride = (uint64_t(frame.width()) * 3 + 3) / 4 * 4;
    return 54 + stride * uint64_t(frame.height()) + 1024;
}

}  // namespace

bool GlyphKeeper::makeRoom(uint64_t bytes) {
    // A screen larger than the byte limit, or a limit below one screen, can never fit.
    if (bytes > limits_.maxBytes || limits_.maxScreens < 1) return false;
    std::vector<KeptScreen> screens = KeptScreens(folder_);
    uint64_t total = 0;
    for (const KeptScreen& s : screens) total += s.bytes;
    size_t oldest = 0;
    // The count includes the screen to come: with maxScreens 200 and 200 kept, 201 > 200, so the
    // oldest goes.
    while (oldest < screens.size() &&
           (screens.size() - oldest + 1 > size_t(limits_.maxScreens) || total + bytes > limits_.maxBytes)) {
        for (const fs::path& file : screens[oldest].files) {
            std::error_code ec;
            fs::remove(file, ec);
        }
        total -= screens[oldest].bytes;
        ++oldest;
    }
    return screens.size() - oldest + 1 <= size_t(limits_.maxScreens) && total + bytes <= limits_.maxBytes;
}

bool GlyphKeeper::keep(const LocatedScreen& screen, const RoundData& round) {
    if (screen.screen != Screen::Arithmetic && screen.screen != Screen::MissingOperator) return false;
    const int32_t code = CodeOf(screen.screen);
    if (round.unknownGlyphText.empty() || !screen.frame) return false;
    // A puzzle with the same checksum as the previous one kept this run is skipped; any_ tells
    // "none kept yet" from a checksum of 0.
    if (any_ && round.roundChecksum == lastChecksum_) return false;
    any_ = true;
    lastChecksum_ = round.roundChecksum;

    char name[32];
    // Code 3 with checksum 0x1a2b gives "screen-3-00001a2b".
    std::snprintf(name, sizeof name, "screen-%d-%08x", int(code), unsigned(round.roundChecksum));
    const fs::path picture = folder_ / (std::string(name) + ".bmp");
    const fs::path json = folder_ / (std::string(name) + ".json");
    std::error_code ec;
    // symlink_status sees the JSON name without following a link, so any entry there counts as
    // kept.
    if (fs::exists(fs::symlink_status(json, ec))) return false;  // kept on an earlier run
    // The folder is made before asking for its free space, which fails on a folder that does not
    // exist.
    fs::create_directories(folder_, ec);
    const fs::space_info space = fs::space(folder_, ec);
    if (ec) {
        error_ = platform::Utf8String(folder_) + ": cannot be used (" + ec.message() + ")";
        return false;
    }
    if (space.available < limits_.minFreeBytes) {
        error_ = platform::Utf8String(folder_) + ": too little free disk space to keep screens";
        return false;
    }
    if (!makeRoom(FilesOf(screen.frame.pixels()))) {
        error_ = platform::Utf8String(folder_) + ": no room for the screen within the folder's limits";
        return false;
    }
    if (!SaveBitmapFile(screen.frame.pixels(), platform::Utf8String(picture).c_str())) {
        error_ = platform::Utf8String(picture) + ": cannot be written";
        return false;
    }
    std::ostringstream out;
    out << "{\"code\": " << code << ", \"origin\": [" << screen.origin.x << ", " << screen.origin.y
        << "], \"read\": " << JsonString(round.unknownGlyphText) << ", \"text\": \"\", \"files\": {\"window\": "
        << JsonString(platform::Utf8String(picture.filename())) << "}}\n";
    if (const std::string error = platform::ReplaceFileWith(json, out.str(), platform::FileAccess::AsUsual);
        !error.empty()) {
        error_ = error;
        // Removes the bitmap so no screen stays without its JSON.
        fs::remove(picture, ec);
        return false;
    }
    error_.clear();
    ++kept_;
    return true;
}

}  // namespace zandrel
