/*
 * Tests ResolveSoundPath against a table of sound names, executable paths and path styles, then
 * once more through the one-argument form, which takes the executable path set by
 * ExecutablePathGuard. The table's cases show the rules: a name with no drive or root is joined to
 * the executable's folder, and a name with a drive, a network prefix or a Posix root is returned
 * as it is. The folder's separators are made uniform and doubled ones made single; with no folder
 * in the executable path, the name comes back unchanged.
 */
#include "settings/SoundPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SettingsTestFiles.h"
#include "platform/FileOpen.h"
#include "support/TempDir.h"

namespace zandrel {
namespace {

struct SoundCase {
    const char* file;
    const char* executable;
    PathStyle style;
    const char* expected;
};

// The short aliases keep each table row on one line.
constexpr PathStyle Win = PathStyle::Windows;
constexpr PathStyle Posix = PathStyle::Posix;

TEST(ResolveSoundPath, NamesWithoutADriveOrRootAreInTheExecutablesFolder) {
    // Windows keeps the name's own separators ("sounds/Korvath.wav" gives
    // "C:\Games\Tools\sounds/Korvath.wav") and joins a name with a leading backslash as a relative
    // one. Posix turns backslashes into slashes.
    const SoundCase cases[] = {
        // The two examples of the settings' description.
        {"Korvath.wav", "C:\\Games\\Tools\\zandrel.exe", Win, "C:\\Games\\Tools\\Korvath.wav"},
        {"sounds\\Korvath.wav", "C:\\Games\\Tools\\zandrel.exe", Win, "C:\\Games\\Tools\\sounds\\Korvath.wav"},
        {"sounds/Korvath.wav", "C:\\Games\\Tools\\zandrel.exe", Win, "C:\\Games\\Tools\\sounds/Korvath.wav"},
        {"..\\Korvath.wav", "C:\\Games\\Tools\\zandrel.exe", Win, "C:\\Games\\Tools\\..\\Korvath.wav"},
        {"\\sounds\\a.wav", "C:\\Games\\Tools\\zandrel.exe", Win, "C:\\Games\\Tools\\sounds\\a.wav"},
        {"", "C:\\Games\\Tools\\zandrel.exe", Win, "C:\\Games\\Tools\\"},
        // Names with a drive, and network names, stand as they are.
        {"D:\\Media\\a.wav", "C:\\Games\\Tools\\zandrel.exe", Win, "D:\\Media\\a.wav"},
        {"d:a.wav", "C:\\Games\\Tools\\zandrel.exe", Win, "d:a.wav"},
        {"\\\\server\\share\\a.wav", "C:\\Games\\Tools\\zandrel.exe", Win, "\\\\server\\share\\a.wav"},
        {"//server/share/a.wav", "C:\\Games\\Tools\\zandrel.exe", Win, "//server/share/a.wav"},
        {"1:a.wav", "C:\\Games\\Tools\\zandrel.exe", Win, "C:\\Games\\Tools\\1:a.wav"},  // no drive letter
        // The folder: both separators, doubled ones made single, a network folder kept.
        {"a.wav", "C:/Games//Tools/zandrel.exe", Win, "C:\\Games\\Tools\\a.wav"},
        {"a.wav", "C:\\Games\\\\\\Tools\\zandrel.exe", Win, "C:\\Games\\Tools\\a.wav"},
        {"a.wav", "C:\\zandrel.exe", Win, "C:\\a.wav"},
        {"a.wav", "\\\\server\\share\\Tools\\zandrel.exe", Win, "\\\\server\\share\\Tools\\a.wav"},
        // No folder known: the name as it is.
        {"a.wav", "zandrel.exe", Win, "a.wav"},
        {"a.wav", "", Win, "a.wav"},

        {"Korvath.wav", "/opt/zandrel/zandrel", Posix, "/opt/zandrel/Korvath.wav"},
        {"sounds\\a.wav", "/opt/zandrel/zandrel", Posix, "/opt/zandrel/sounds/a.wav"},
        {"sounds/a.wav", "/opt/zandrel/zandrel", Posix, "/opt/zandrel/sounds/a.wav"},
        {"\\sounds\\a.wav", "/opt/zandrel/zandrel", Posix, "/opt/zandrel/sounds/a.wav"},
        {"/usr/share/sounds/a.wav", "/opt/zandrel/zandrel", Posix, "/usr/share/sounds/a.wav"},
        {"C:\\Media\\a.wav", "/opt/zandrel/zandrel", Posix, "C:\\Media\\a.wav"},
        {"a.wav", "//opt//zandrel/zandrel", Posix, "/opt/zandrel/a.wav"},
        {"a.wav", "/zandrel", Posix, "/a.wav"},
        {"a.wav", "zandrel", Posix, "a.wav"},
    };
    // The message names the file, the executable and the style, so a failing row can be told apart
    // from the others.
    for (const SoundCase& c : cases)
        EXPECT_EQ(ResolveSoundPath(c.file, c.executable, c.style), c.expected)
            << c.file << " with " << c.executable << (c.style == Win ? " (Windows)" : " (Linux)");
}

TEST(ResolveSoundPath, UsesTheRunningProgramsFolder) {
    testing::TempDir temp;
    // The folder is never created: resolving works from the path alone. Its non-ASCII letter
    // checks that the result comes back as UTF-8.
    const std::filesystem::path folder = temp.path() / u8"Zo\u00eb";
    // Declared after temp, so it is destroyed first and puts back the running program's own path.
    testing::ExecutablePathGuard executable(folder / "zandrel.exe");
    EXPECT_EQ(ResolveSoundPath("Korvath.wav"), platform::Utf8String(folder / "Korvath.wav"));
}

}  // namespace
}  // namespace zandrel
