/*
 * Checks where the settings file is placed. ChooseSettingsFile decides from one SettingsPlaces
 * value: the executable's folder, whether that folder is writable, whether the platform is
 * Windows, and the configuration and home folders. SettingsFilePath applies this choice to the
 * running program. FolderIsWritable is the probe for writability: it must say whether a folder
 * takes a new file and leave nothing behind.
 */
#include "settings/SettingsLocation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SettingsTestFiles.h"
#include "support/OtherUser.h"
#include "support/TempDir.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

// A label for failure messages, the inputs, and the path expected.
struct PlaceCase {
    const char* what;
    SettingsPlaces places;
    fs::path expected;
};

// The order of choice, as the cases show: beside the executable when that folder is writable; on
// Linux, an absolute XDG_CONFIG_HOME or else HOME/.config, each with a zandrel folder; on Windows,
// APPDATA/zandrel, with HOME unused; otherwise back beside the executable. An empty executable
// folder is passed over even when marked writable.
TEST(ChooseSettingsFile, BesideTheExecutableWhenWritableElseTheUsersConfigurationFolder) {
    const fs::path exe = fs::path("opt") / "zandrel";
    const auto onLinux = [&](bool writable, std::string xdg, std::string home) {
        return SettingsPlaces{exe, writable, false, std::move(xdg), std::move(home), ""};
    };
    const auto onWindows = [&](bool writable, std::string appData, std::string home) {
        return SettingsPlaces{exe, writable, true, "", std::move(home), std::move(appData)};
    };
    const std::vector<PlaceCase> cases = {
        {"writable", onLinux(true, "/home/u/.cfg", "/home/u"), exe / "Korvath.ini"},
        {"XDG_CONFIG_HOME", onLinux(false, "/home/u/.cfg", "/home/u"), fs::path("/home/u/.cfg") / "zandrel" / "Korvath.ini"},
        {"relative XDG_CONFIG_HOME ignored", onLinux(false, "cfg", "/home/u"),
         fs::path("/home/u") / ".config" / "zandrel" / "Korvath.ini"},
        {"HOME", onLinux(false, "", "/home/u"), fs::path("/home/u") / ".config" / "zandrel" / "Korvath.ini"},
        {"nothing known", onLinux(false, "", ""), exe / "Korvath.ini"},
        {"unknown executable folder", SettingsPlaces{"", true, false, "", "/home/u", ""},
         fs::path("/home/u") / ".config" / "zandrel" / "Korvath.ini"},
        {"Windows, writable", onWindows(true, "C:\\Users\\u\\AppData\\Roaming", ""), exe / "Korvath.ini"},
        {"APPDATA", onWindows(false, "C:\\Users\\u\\AppData\\Roaming", "/home/u"),
         fs::path("C:\\Users\\u\\AppData\\Roaming") / "zandrel" / "Korvath.ini"},
        {"Windows without APPDATA", onWindows(false, "", "/home/u"), exe / "Korvath.ini"},
    };
    for (const PlaceCase& c : cases) EXPECT_EQ(ChooseSettingsFile(c.places), c.expected) << c.what;
}

// The executable's folder is a fresh, writable temporary folder, so the file goes beside the
// executable, and the probe leaves the folder empty.
TEST(SettingsFilePath, IsBesideAWritableExecutableAndTheProbeLeavesNoTrace) {
    testing::TempDir temp;
    testing::ExecutablePathGuard executable(temp.path() / "zandrel.exe");
    EXPECT_EQ(SettingsFilePath(), temp.path() / "Korvath.ini");
    EXPECT_TRUE(fs::is_empty(temp.path()));
}

// Only an existing folder gives true. A missing path, a regular file and an empty path each give
// false, and the probe adds nothing to the folder.
TEST(FolderIsWritable, OnlyForAFolderThatTakesANewFile) {
    testing::TempDir temp;
    ASSERT_TRUE(testing::WriteBytes(temp.path() / "file", "x"));
    EXPECT_TRUE(FolderIsWritable(temp.path()));
    EXPECT_FALSE(FolderIsWritable(temp.path() / "missing"));
    EXPECT_FALSE(FolderIsWritable(temp.path() / "file"));
    EXPECT_FALSE(FolderIsWritable(fs::path()));
    EXPECT_EQ(testing::FolderListing(temp.path()), std::vector<std::string>{"file"});
}

#ifndef _WIN32
// Runs only where the test can act as another user. The other user places a link named like a
// probe file that points at a file outside the folder. The probe must still find the folder
// writable without writing through the link, so the target keeps its bytes and the link remains.
TEST(FolderIsWritable, NeverOpensWhatAnotherUserPlantedThere) {
    if (!testing::CanBeAnotherUser()) GTEST_SKIP() << testing::NeedsRootToBeAnotherUser;
    testing::TempDir temp;
    const fs::path victim = temp.path() / "victim";
    ASSERT_TRUE(testing::WriteBytes(victim, "precious"));
    const fs::path shared = testing::SharedFolder(temp.path());
    // The probe's name was fixed: a link of that name emptied the file at every start.
    ASSERT_TRUE(testing::PlantLink(shared / ".zandrel-write-test.tmp", victim));
    EXPECT_TRUE(FolderIsWritable(shared));
    EXPECT_EQ(testing::ReadBytes(victim), "precious");
    EXPECT_EQ(testing::FolderListing(shared), std::vector<std::string>{".zandrel-write-test.tmp"});
}
#endif

}  // namespace
}  // namespace zandrel
