// The Learning folder of kept screens: bounded in screens and bytes across runs, the
// oldest going first, and nothing kept on a nearly full disk. Three runs once left
// 1,200 files and 999 MB there, with no end in sight.
#include "app/GlyphKeeper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "support/TempDir.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

LocatedScreen SmallScreen() {
    Picture frame = Picture::create(40, 20, 32);  // a 2,454-byte BMP
    frame.fill(Rgb(255, 255, 255));
    return LocatedScreen{Frame(std::move(frame)), Screen::Arithmetic, Point{600, 100}};
}

RoundData Unknown(uint32_t checksum) {
    RoundData round;
    round.roundChecksum = checksum;
    round.unknownGlyphText = "1.";
    return round;
}

struct Folder {
    std::set<std::string> screens;  // names without extension
    uint64_t bytes = 0;
    size_t files = 0;
};

Folder Listing(const fs::path& folder) {
    Folder f;
    for (const auto& e : fs::directory_iterator(folder)) {
        f.screens.insert(e.path().stem().string());
        f.bytes += e.file_size();
        ++f.files;
    }
    return f;
}

// Everything in the folder made an hour older: a run's screens are older than the next's.
void AgeByAnHour(const fs::path& folder) {
    for (const auto& e : fs::directory_iterator(folder))
        fs::last_write_time(e.path(), fs::last_write_time(e.path()) - std::chrono::hours(1));
}

TEST(GlyphKeeper, TheFolderStaysWithinItsLimitsAcrossRunsTheOldestGoingFirst) {
    testing::TempDir temp;
    const fs::path folder = temp.path() / "Learning";
    const LocatedScreen screen = SmallScreen();
    const struct {
        const char* what;
        KeepLimits limits;
        size_t fewest, most;  // screens the folder holds after three runs of eight
    } cases[] = {
        {"by count", KeepLimits{5, uint64_t(1) << 30, 0}, 5, 5},
        // A kept screen takes about 2,600 bytes, and room is made for a little more.
        {"by bytes", KeepLimits{100, 14400, 0}, 4, 5},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder);
        uint32_t checksum = 1;
        for (int run = 0; run < 3; ++run) {
            GlyphKeeper keeper(folder, c.limits);
            for (int i = 0; i < 8; ++i) EXPECT_TRUE(keeper.keep(screen, Unknown(checksum++))) << c.what << keeper.error();
            EXPECT_EQ(keeper.kept(), 8) << c.what;
            AgeByAnHour(folder);
        }
        const Folder left = Listing(folder);
        EXPECT_GE(left.screens.size(), c.fewest) << c.what;
        EXPECT_LE(left.screens.size(), c.most) << c.what;
        EXPECT_EQ(left.files, 2 * left.screens.size()) << c.what << ": the picture and the notes of each";
        EXPECT_LE(left.bytes, c.limits.maxBytes) << c.what;
        // The last ones kept are there; the first ones are gone.
        char newest[32];
        std::snprintf(newest, sizeof newest, "screen-8-%08x", unsigned(checksum - 1));
        EXPECT_EQ(left.screens.count(newest), 1u) << c.what;
        EXPECT_EQ(left.screens.count("screen-8-00000001"), 0u) << c.what;
    }
}

TEST(GlyphKeeper, NothingIsKeptWhenTheDiskIsNearlyFull) {
    testing::TempDir temp;
    const fs::path folder = temp.path() / "Learning";
    GlyphKeeper keeper(folder, KeepLimits{200, uint64_t(256) << 20, UINT64_MAX});
    EXPECT_FALSE(keeper.keep(SmallScreen(), Unknown(7)));
    EXPECT_NE(keeper.error().find("too little free disk space"), std::string::npos) << keeper.error();
    EXPECT_TRUE(!fs::exists(folder) || fs::is_empty(folder));
    // A screen larger than the folder may ever hold is not kept either.
    GlyphKeeper tiny(folder, KeepLimits{200, 100, 0});
    EXPECT_FALSE(tiny.keep(SmallScreen(), Unknown(8)));
    EXPECT_NE(tiny.error().find("no room"), std::string::npos) << tiny.error();
}

}  // namespace
}  // namespace zandrel
