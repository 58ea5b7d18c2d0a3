/*
 * Tests ReadFileCapped, which gives back a status (Missing, Unreadable, Read or TooLong) with the
 * bytes read, and ReplaceFileContent, which writes a whole new content and reports success as a
 * bool. Each test works in its own TempDir. It checks the resulting bytes with ReadBytes and lists
 * the folder with FolderListing, so that any temporary file left next to the target makes a test
 * fail. Tests that rely on read-only permissions skip when the user can write anyway. The symlink,
 * pipe and other-user tests are built only where _WIN32 is not defined.
 */
#include "settings/AtomicFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "SettingsTestFiles.h"
#include "support/Fifo.h"
#include "support/OtherUser.h"
#include "support/TempDir.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;
using testing::FolderListing;
using testing::ReadBytes;
using testing::WriteBytes;

// An absent file and an absent parent folder both count as Missing. A folder named as the file is
// Unreadable, not Missing, so callers can tell the two apart.
TEST(ReadFileCapped, TellsMissingFromUnreadable) {
    testing::TempDir temp;
    ASSERT_TRUE(WriteBytes(temp.path() / "file", "x"));
    EXPECT_EQ(ReadFileCapped(temp.path() / "absent.ini", 100).status, CappedRead::Status::Missing);
    EXPECT_EQ(ReadFileCapped(temp.path() / "no" / "such.ini", 100).status, CappedRead::Status::Missing);
    EXPECT_EQ(ReadFileCapped(temp.path(), 100).status, CappedRead::Status::Unreadable);  // a folder

    const CappedRead read = ReadFileCapped(temp.path() / "file", 100);
    EXPECT_EQ(read.status, CappedRead::Status::Read);
    EXPECT_EQ(read.bytes, "x");
}

TEST(ReadFileCapped, PastTheCapKeepsOnlyCompleteLines) {
    testing::TempDir temp;
    const fs::path path = temp.path() / "long.ini";
    // 40 000 bytes of 10-byte lines, the cap falling inside a line.
    std::string lines;
    for (int i = 0; i < 4000; ++i) lines += "key=12345\n";
    ASSERT_TRUE(WriteBytes(path, lines));

    const CappedRead cut = ReadFileCapped(path, 20005);
    EXPECT_EQ(cut.status, CappedRead::Status::TooLong);
    EXPECT_EQ(cut.bytes, lines.substr(0, 20000));

    // A cap exactly equal to the file size is not past it: everything is read and the status is
    // Read.
    const CappedRead exact = ReadFileCapped(path, lines.size());
    EXPECT_EQ(exact.status, CappedRead::Status::Read);
    EXPECT_EQ(exact.bytes, lines);

    // With no line end anywhere there is no complete line under the cap, so TooLong comes with
    // empty bytes, never a partial line.
    ASSERT_TRUE(WriteBytes(path, std::string(50000, 'x')));  // no line end at all
    const CappedRead oneLine = ReadFileCapped(path, 20000);
    EXPECT_EQ(oneLine.status, CappedRead::Status::TooLong);
    EXPECT_EQ(oneLine.bytes, "");
}

// After three replaces, including one with empty content, the folder holds only the target, so no
// temporary survives a successful replace.
TEST(ReplaceFileContent, CreatesAndReplacesLeavingNothingElseBehind) {
    testing::TempDir temp;
    const fs::path path = temp.path() / "Korvath.ini";
    ASSERT_TRUE(ReplaceFileContent(path, "first\n"));
    EXPECT_EQ(ReadBytes(path), "first\n");
    // Over an existing file: the rename must replace it on Windows too.
    ASSERT_TRUE(ReplaceFileContent(path, "second, longer\r\n"));
    EXPECT_EQ(ReadBytes(path), "second, longer\r\n");
    ASSERT_TRUE(ReplaceFileContent(path, ""));
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_EQ(FolderListing(temp.path()), std::vector<std::string>{"Korvath.ini"});

    // A missing folder is made.
    const fs::path deeper = temp.path() / "config" / "zandrel" / "Korvath.ini";
    // Both missing parent folders are created before the write.
    ASSERT_TRUE(ReplaceFileContent(deeper, "x"));
    EXPECT_EQ(ReadBytes(deeper), "x");
}

// Three failures: a parent path that is a regular file, a target that is a folder, and an empty
// path. After each one, the file and folder already there are unchanged and the folder gains no
// new entry.
TEST(ReplaceFileContent, FailsWithoutTouchingWhatIsThere) {
    testing::TempDir temp;
    const fs::path blocker = temp.path() / "blocker";
    ASSERT_TRUE(WriteBytes(blocker, "not a folder"));
    const fs::path folder = temp.path() / "Korvath.ini";
    ASSERT_TRUE(fs::create_directory(folder));

    EXPECT_FALSE(ReplaceFileContent(blocker / "Korvath.ini", "x"));  // its folder is a file
    EXPECT_FALSE(ReplaceFileContent(folder, "x"));                    // a folder of the name
    EXPECT_FALSE(ReplaceFileContent(fs::path(), "x"));
    EXPECT_EQ(ReadBytes(blocker), "not a folder");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(FolderListing(temp.path()), (std::vector<std::string>{"Korvath.ini", "blocker"}));
}

TEST(ReplaceFileContent, LeavesAReadOnlyFolderAlone) {
    testing::TempDir temp;
    const fs::path folder = temp.path() / "installed";
    ASSERT_TRUE(fs::create_directory(folder));
    const fs::path path = folder / "Korvath.ini";
    ASSERT_TRUE(WriteBytes(path, "[SPEED]\nPlaySpeed:=3\n"));
    // Owner read and execute only: the folder can be listed and its file read, but nothing can be
    // created in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // The probe shows whether this user ignores the permission. Write access is restored before
    // skipping so that TempDir can remove the folder.
    if (WriteBytes(folder / "probe", "")) {
        fs::remove(folder / "probe");
        fs::permissions(folder, fs::perms::owner_all);
        GTEST_SKIP() << "this user writes into read-only folders (an administrator)";
    }
    EXPECT_FALSE(ReplaceFileContent(path, "x"));
    // Restored before the checks so that the folder can be cleaned up even when an expectation
    // fails.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(path), "[SPEED]\nPlaySpeed:=3\n");
    EXPECT_EQ(FolderListing(folder), std::vector<std::string>{"Korvath.ini"});
}

TEST(ReplaceFileContent, LeavesAReadOnlyFileAlone) {
    testing::TempDir temp;
    const fs::path path = temp.path() / "Korvath.ini";
    ASSERT_TRUE(WriteBytes(path, "mine"));
    fs::permissions(path, fs::perms::owner_read);
    // Opening for update is the probe here: if it succeeds, the read-only bit does not hold for
    // this user and the test cannot say anything.
    if (std::FILE* file = platform::OpenFile(path, "r+b")) {
        std::fclose(file);
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        GTEST_SKIP() << "this user writes into read-only files (an administrator)";
    }
    EXPECT_FALSE(ReplaceFileContent(path, "x"));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(path), "mine");
    EXPECT_EQ(FolderListing(temp.path()), std::vector<std::string>{"Korvath.ini"});
}

#ifndef _WIN32
// Replacing through a symlink writes the file it points to, keeps the link as a link, and keeps
// the target's owner read/write permission bits instead of taking the defaults of a new file.
TEST(ReplaceFileContent, KeepsPermissionsAndReplacesThroughALink) {
    testing::TempDir temp;
    const fs::path real = temp.path() / "real.ini";
    const fs::path link = temp.path() / "Korvath.ini";
    ASSERT_TRUE(WriteBytes(real, "old"));
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(real, link);

    ASSERT_TRUE(ReplaceFileContent(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "new");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FolderListing(temp.path()), (std::vector<std::string>{"Korvath.ini", "real.ini"}));
}

TEST(ReplaceFileContent, WritesTheTargetOfALinkToAFileNotYetThere) {
    testing::TempDir temp;
    const fs::path link = temp.path() / "Korvath.ini";
    // The link's target is relative to the link's own folder, and "settings" does not exist yet,
    // so the replace must create that folder beside the link.
    fs::create_symlink("settings" / fs::path("real.ini"), link);  // relative, and its folder missing
    ASSERT_TRUE(ReplaceFileContent(link, "new"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << "the link was replaced by a file";
    EXPECT_EQ(ReadBytes(temp.path() / "settings" / "real.ini"), "new");

    // A chain of links ends somewhere: one that loops is refused, and left as it was.
    fs::create_symlink("b.ini", temp.path() / "a.ini");
    fs::create_symlink("a.ini", temp.path() / "b.ini");
    EXPECT_FALSE(ReplaceFileContent(temp.path() / "a.ini", "x"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(temp.path() / "a.ini")));
}

// A FIFO opened for reading would wait for a writer. ReadFileCapped must report it as Unreadable
// instead, and ReplaceFileContent must refuse to replace it.
TEST(ReadFileCapped, APipeIsRefusedNotWaitedOn) {
    testing::TempDir temp;
    testing::Fifo pipe(temp.path() / "Korvath.ini");
    ASSERT_TRUE(pipe.made());
    EXPECT_EQ(ReadFileCapped(pipe.path(), 100).status, CappedRead::Status::Unreadable);
    EXPECT_FALSE(ReplaceFileContent(pipe.path(), "x"));
}

TEST(ReplaceFileContent, DoesNotFollowAnotherUsersLink) {
    // Playing another user needs root, so the test is skipped otherwise.
    if (!testing::CanBeAnotherUser()) GTEST_SKIP() << testing::NeedsRootToBeAnotherUser;
    testing::TempDir temp;
    const fs::path victim = temp.path() / "victim";
    ASSERT_TRUE(WriteBytes(victim, "precious"));
    const fs::path shared = testing::SharedFolder(temp.path());
    // A link planted in a shared folder by another user, pointing at a file of ours: the replace
    // must fail and the victim file must keep its bytes.
    ASSERT_TRUE(testing::PlantLink(shared / "Korvath.ini", victim));
    EXPECT_FALSE(ReplaceFileContent(shared / "Korvath.ini", "[SPEED]\nPlaySpeed:=3\n"));
    EXPECT_EQ(ReadBytes(victim), "precious");
}
#endif

// Only a leftover named target + "." + 16 hex digits + ".tmp" is removed, and only when it is old.
// The fresh temporary of a save under way is kept. Old names that miss the pattern are kept as
// well: a word instead of digits, another target's name, and "0123456789abcdeg", which is 16
// characters long but ends in 'g'.
TEST(ReplaceFileContent, RemovesTheTemporariesAKilledSaveLeft) {
    testing::TempDir temp;
    const fs::path path = temp.path() / "Korvath.ini";
    const fs::path killed = temp.path() / "Korvath.ini.0123456789abcdef.tmp";
    const fs::path working = temp.path() / "Korvath.ini.fedcba9876543210.tmp";  // another save, under way
    const std::vector<std::string> others = {"Korvath.ini.notours.tmp", "Other.ini.0123456789abcdef.tmp",
                                             "Korvath.ini.0123456789abcdeg.tmp"};
    ASSERT_TRUE(WriteBytes(killed, "[SPEED]\nPlaySp"));
    ASSERT_TRUE(WriteBytes(working, "x"));
    for (const std::string& name : others) ASSERT_TRUE(WriteBytes(temp.path() / name, "x"));
    // Only the killed leftover and the non-matching names are aged; "working" keeps its current
    // write time.
    const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(killed, anHourAgo);
    for (const std::string& name : others) fs::last_write_time(temp.path() / name, anHourAgo);

    ASSERT_TRUE(ReplaceFileContent(path, "[SPEED]\nPlaySpeed:=3\n"));
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(working));
    for (const std::string& name : others) EXPECT_TRUE(fs::exists(temp.path() / name)) << name;
}

}  // namespace
}  // namespace zandrel
