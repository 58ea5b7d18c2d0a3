/*
 * Checks SettingsFile, which reads and writes one INI-style file at a given path. readInt and
 * readString look up a key within a section and return the caller's default when it cannot be
 * found. writeInt and writeString change one key and report whether that worked. The cases cover a
 * file that does not yet exist, long, empty and NUL-containing values, a file past
 * SettingsFileCap, paths that cannot be opened, and values that would break the line structure.
 * Each failing write here leaves the file on disk as it was.
 */
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "SettingsTestFiles.h"
#include "settings/IniText.h"
#include "support/TempDir.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::FolderListing;
using testing::ReadBytes;
using testing::WriteBytes;

// Reading a missing file gives the defaults without creating it. The first write creates the file,
// sections appear in the order first written, and every line ends with NativeLineEnd.
TEST(SettingsFile, AMissingFileGivesTheDefaultsAndTheFirstWriteCreatesIt) {
    testing::TempDir temp;
    const fs::path path = temp.path() / "Korvath.ini";
    SettingsFile config(path);
    EXPECT_EQ(config.readInt("SPEED", "PlaySpeed:", 2), 2);
    EXPECT_EQ(config.readString("SOUND", "SoundFile:", "Korvath.wav"), "Korvath.wav");
    EXPECT_FALSE(fs::exists(path));

    ASSERT_TRUE(config.writeInt("SPEED", "PlaySpeed:", -1));
    // The lowest int32 is written with its sign and read back whole.
    ASSERT_TRUE(config.writeInt("SPEED", "Lowest:", std::numeric_limits<int32_t>::min()));
    ASSERT_TRUE(config.writeString("SOUND", "SoundFile:", "a b.wav"));
    const std::string n(NativeLineEnd);
    EXPECT_EQ(ReadBytes(path), "[SPEED]" + n + "PlaySpeed:=-1" + n + "Lowest:=-2147483648" + n + "[SOUND]" + n +
                                   "SoundFile:=a b.wav" + n);
    EXPECT_EQ(config.readInt("SPEED", "PlaySpeed:", 2), -1);
    EXPECT_EQ(config.readInt("SPEED", "Lowest:", 2), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(config.readString("SOUND", "SoundFile:", "Korvath.wav"), "a b.wav");
}

// An empty value reads as an empty string, not the default, yet readInt finds no number in it. A
// value longer than SettingsTextMax is cut to that length, and bytes after a NUL are dropped.
TEST(SettingsFile, TextsAreReadAsWrittenUpToTheirLimit) {
    testing::TempDir temp;
    const fs::path path = temp.path() / "Korvath.ini";
    ASSERT_TRUE(WriteBytes(path, "[SOUND]\nSoundFile:=\nOther:=" + std::string(40000, 'w') + "\nName:=Zo\xC3\xAB.wav\n" +
                                 "Cut:=a.wav\0junk\n"s));
    const SettingsFile config(path);
    EXPECT_EQ(config.readString("SOUND", "SoundFile:", "Korvath.wav"), "");  // present, empty
    EXPECT_EQ(config.readInt("SOUND", "SoundFile:", 7), 7);                  // blank: no number
    EXPECT_EQ(config.readString("SOUND", "Other:", ""), std::string(SettingsTextMax, 'w'));
    EXPECT_EQ(config.readString("SOUND", "Name:", ""), "Zo\xC3\xAB.wav");
    EXPECT_EQ(config.readString("SOUND", "Cut:", ""), "a.wav");
}

// Only the part up to the cap is read, so a key near the top is found while one beyond the cap
// falls back to its default. Writes are refused, leaving both the file and the folder unchanged,
// with no temporary file.
TEST(SettingsFile, AFilePastTheCapIsReadUpToItAndNeverWritten) {
    testing::TempDir temp;
    const fs::path path = temp.path() / "Korvath.ini";
    std::string content = "[SPEED]\r\nPlaySpeed:=7\r\n";
    while (content.size() < 2 * SettingsFileCap) content += "; a comment line the user keeps, whatever its use\r\n";
    content += "[SOUND]\r\nSoundFile:=late.wav\r\n";
    ASSERT_TRUE(WriteBytes(path, content));

    SettingsFile config(path);
    EXPECT_EQ(config.readInt("SPEED", "PlaySpeed:", 2), 7);
    EXPECT_EQ(config.readString("SOUND", "SoundFile:", "Korvath.wav"), "Korvath.wav");
    EXPECT_FALSE(config.writeInt("SPEED", "PlaySpeed:", 3));
    EXPECT_EQ(ReadBytes(path), content);
    EXPECT_EQ(FolderListing(temp.path()), std::vector<std::string>{"Korvath.ini"});
}

// The first path lies under a regular file and the second names a folder. For both, reads give the
// defaults, writes return false, and the blocking file and the folder stay as they were.
TEST(SettingsFile, WhereNothingCanBeReadOrWrittenGivesDefaultsAndReportsTheWrite) {
    testing::TempDir temp;
    ASSERT_TRUE(WriteBytes(temp.path() / "blocker", "a file, not a folder"));
    ASSERT_TRUE(fs::create_directory(temp.path() / "Korvath.ini"));
    for (const fs::path& path : {temp.path() / "blocker" / "Korvath.ini", temp.path() / "Korvath.ini"}) {
        SettingsFile config(path);
        EXPECT_EQ(config.readInt("SPEED", "PlaySpeed:", 2), 2) << path;
        EXPECT_EQ(config.readString("SOUND", "SoundFile:", "Korvath.wav"), "Korvath.wav") << path;
        EXPECT_FALSE(config.writeInt("SPEED", "PlaySpeed:", 3)) << path;
        EXPECT_FALSE(config.writeString("SOUND", "SoundFile:", "a.wav")) << path;
    }
    EXPECT_EQ(ReadBytes(temp.path() / "blocker"), "a file, not a folder");
    EXPECT_TRUE(fs::is_directory(temp.path() / "Korvath.ini"));
}

// Writing this value would add lines of its own, a [SPEED] section among them, so the write is
// refused and the file keeps its bytes.
TEST(SettingsFile, AValueThatIsNoLineIsRefusedAndTheFileKept) {
    testing::TempDir temp;
    const fs::path path = temp.path() / "Korvath.ini";
    ASSERT_TRUE(WriteBytes(path, "[SOUND]\nSoundFile:=a.wav\n"));
    SettingsFile config(path);
    EXPECT_FALSE(config.writeString("SOUND", "SoundFile:", "b.wav\n[SPEED]\nPlaySpeed:=1"));
    EXPECT_EQ(ReadBytes(path), "[SOUND]\nSoundFile:=a.wav\n");
}

}  // namespace
}  // namespace zandrel
