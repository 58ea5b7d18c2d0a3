// Reading only regular files, sized first; making new files only where nothing stands;
// replacing files whole; and folders of the user's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/FileCreate.h"
#include "platform/FileOpen.h"
#include "platform/FileRead.h"
#include "platform/FileReplacement.h"
#include "platform/PrivateFolder.h"
#include "support/Fifo.h"
#include "support/OtherUser.h"
#include "support/TempDir.h"

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace zandrel::platform {
namespace {

namespace fs = std::filesystem;
using Status = FileRead::Status;

// Reads up to 1 MiB and keeps only the bytes, so a failed read and an empty file both give an
// empty string.
std::string Read(const fs::path& path) { return ReadRegularFile(path, {1 << 20}).bytes; }

bool Write(const fs::path& path, const std::string& bytes) {
    std::FILE* file = OpenFile(path, "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose runs even after a short write, so the file is never left open; either failure makes
    // Write fail, since a buffered write error may only show when fclose flushes.
    return std::fclose(file) == 0 && written;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(Utf8String(e.path().filename()));
    // Sorted, because a directory lists its entries in no set order.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReadRegularFile, ReadsRegularFilesWithinTheLimitAndRefusesEverythingElse) {
    testing::TempDir temp;
    ASSERT_TRUE(Write(temp.path() / "ten", "0123456789"));
    ASSERT_TRUE(Write(temp.path() / "empty", ""));
    // FileReadLimits takes the largest byte count, then whether to keep the bytes up to it when a
    // file is larger, then, in the next test, whether to refuse a link.
    const struct {
        const char* what;
        fs::path path;
        FileReadLimits limits;
        Status status;
        std::string bytes;
    } cases[] = {
        {"whole", temp.path() / "ten", {10}, Status::Read, "0123456789"},
        {"empty", temp.path() / "empty", {10}, Status::Read, ""},
        {"one past the limit", temp.path() / "ten", {9}, Status::TooLarge, ""},
        {"its start, when asked", temp.path() / "ten", {4, true}, Status::TooLarge, "0123"},
        {"missing", temp.path() / "none", {10}, Status::Missing, ""},
        {"missing folder", temp.path() / "none" / "x", {10}, Status::Missing, ""},
        {"folder", temp.path(), {10}, Status::NotAFile, ""},
        {"no name", fs::path(), {10}, Status::Missing, ""},
    };
    for (const auto& c : cases) {
        const FileRead r = ReadRegularFile(c.path, c.limits);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.error;
        EXPECT_EQ(r.bytes, c.bytes) << c.what;
        // An error text comes with every status but Read.
        EXPECT_EQ(r.error.empty(), c.status == Status::Read) << c.what;
    }
    // The error names the limit in bytes.
    EXPECT_EQ(ReadRegularFile(temp.path() / "ten", {9}).error, "file too large (more than 9 bytes)");
}

#ifndef _WIN32
// A FIFO with no writer blocks an open for reading, and /dev/zero never ends, so both must be
// refused before any read for this test to finish.
TEST(ReadRegularFile, PipesDevicesAndRefusedLinksAreNotOpenedForReading) {
    testing::TempDir temp;
    testing::Fifo pipe(temp.path() / "pipe");
    ASSERT_TRUE(pipe.made());
    ASSERT_TRUE(Write(temp.path() / "real", "x"));
    fs::create_symlink(temp.path() / "real", temp.path() / "link");
    // A file far larger than it is: refused by its size, not by reading it.
    ASSERT_TRUE(testing::MakeSparseFile(temp.path() / "sparse", uint64_t(1) << 34));
    // The sparse file claims 2^34 bytes, 16 GiB, with almost nothing stored; it is refused as too
    // large by its size against the 1 MiB limit.
    const struct {
        fs::path path;
        FileReadLimits limits;
        Status status;
        const char* error;
    } cases[] = {
        {pipe.path(), {10}, Status::NotAFile, "is not a regular file (a pipe, a device or a socket)"},
        {"/dev/zero", {10}, Status::NotAFile, "is not a regular file (a pipe, a device or a socket)"},
        {temp.path() / "link", {10, false, true}, Status::NotAFile, "is a link, not a file"},
        {temp.path() / "link", {10}, Status::Read, ""},
        {temp.path() / "sparse", {1 << 20}, Status::TooLarge, "file too large (more than 1048576 bytes)"},
    };
    // The same link is refused when the third limit asks for it, and otherwise read through to its
    // target.
    for (const auto& c : cases) {
        const FileRead r = ReadRegularFile(c.path, c.limits);
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.error, c.error) << c.path;
    }
}
#endif

TEST(CreateNewFile, MakesOnlyNewFiles) {
    testing::TempDir temp;
    const fs::path path = temp.path() / "new";
    // On POSIX systems the test checks that OwnerOnly leaves the new file readable and writable by
    // its owner alone, mode 0600.
    CreatedFile created = CreateNewFile(path, FileAccess::OwnerOnly);
    ASSERT_TRUE(created.stream) << created.error;
    EXPECT_EQ(std::fputs("mine", created.stream.get()) >= 0, true);
    EXPECT_TRUE(FlushToDisk(created.stream.get()));
    // The stream is flushed to disk, then given up by move to CloseWritten, which closes it and
    // reports success.
    EXPECT_TRUE(CloseWritten(std::move(created.stream)));
    EXPECT_EQ(Read(path), "mine");
#ifndef _WIN32
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
#endif
    const CreatedFile again = CreateNewFile(path, FileAccess::AsUsual);
    EXPECT_FALSE(again.stream);
    // A second creation at the same path fails with the text "already exists" and leaves the first
    // file's content.
    EXPECT_EQ(again.error, "already exists");
    EXPECT_EQ(Read(path), "mine");
    // A missing parent folder is not made.
    EXPECT_FALSE(CreateNewFile(temp.path() / "no" / "folder", FileAccess::AsUsual).stream);
}

#ifndef _WIN32
TEST(CreateNewFile, NeverFollowsALink) {
    testing::TempDir temp;
    ASSERT_TRUE(Write(temp.path() / "target", "precious"));
    fs::create_symlink(temp.path() / "target", temp.path() / "to-file");
    fs::create_symlink(temp.path() / "missing", temp.path() / "dangling");
    // A link to a file and a dangling link both count as something standing at the path: creation
    // fails and the link stays a link.
    for (const char* name : {"to-file", "dangling"}) {
        EXPECT_FALSE(CreateNewFile(temp.path() / name, FileAccess::OwnerOnly).stream) << name;
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(temp.path() / name))) << name;
    }
    EXPECT_EQ(Read(temp.path() / "target"), "precious");
    // Nothing is created at the place a dangling link points to.
    EXPECT_FALSE(fs::exists(temp.path() / "missing")) << "made through the dangling link";
}
#endif

TEST(FileReplacement, ReplacesWholeOrLeavesTheOldFileAndNoTemporary) {
    testing::TempDir temp;
    const fs::path path = temp.path() / "file.txt";
    // ReplaceFileWith returns an empty string on success and an error text otherwise; a second
    // call replaces the first content whole.
    EXPECT_EQ(ReplaceFileWith(path, "first", FileAccess::AsUsual), "");
    EXPECT_EQ(ReplaceFileWith(path, "second", FileAccess::AsUsual), "");
    EXPECT_EQ(Read(path), "second");
    {
        // A FileReplacement destroyed after a partial write leaves the old content and removes its
        // temporary, as the list of names then shows.
        FileReplacement abandoned(path, FileAccess::AsUsual);
        ASSERT_TRUE(abandoned.stream());
        std::fputs("half", abandoned.stream());
        EXPECT_TRUE(IsTemporaryOf(abandoned.temporary(), path));
    }
    EXPECT_EQ(Read(path), "second");
    EXPECT_EQ(Names(temp.path()), std::vector<std::string>{"file.txt"});
    // A folder of the target's name cannot be replaced: the temporary goes.
    fs::create_directory(temp.path() / "folder");
    EXPECT_NE(ReplaceFileWith(temp.path() / "folder", "x", FileAccess::AsUsual), "");
    EXPECT_EQ(Names(temp.path()), (std::vector<std::string>{"file.txt", "folder"}));
    // A missing parent folder also fails.
    EXPECT_NE(ReplaceFileWith(temp.path() / "no" / "such.txt", "x", FileAccess::AsUsual), "");
}

#ifndef _WIN32
TEST(FileReplacement, ReplacesALinkRatherThanWritingThroughIt) {
    testing::TempDir temp;
    ASSERT_TRUE(Write(temp.path() / "target", "precious"));
    fs::create_symlink(temp.path() / "target", temp.path() / "out.png");
    // The link is replaced by a regular file, and its target is kept as it was.
    EXPECT_EQ(ReplaceFileWith(temp.path() / "out.png", "picture", FileAccess::AsUsual), "");
    EXPECT_EQ(Read(temp.path() / "target"), "precious");
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(temp.path() / "out.png")));
    EXPECT_EQ(Read(temp.path() / "out.png"), "picture");
}

TEST(FileReplacement, AFullDiskLeavesTheOldFileAndNoTemporary) {
    testing::TempDir temp;
    const fs::path path = temp.path() / "file.txt";
    ASSERT_EQ(ReplaceFileWith(path, "old", FileAccess::AsUsual), "");
    // saved keeps the old limit, so both it and the signal handler can be restored.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of the process
    rlimit limited = saved;
    // With RLIMIT_FSIZE at 1024 bytes, writing the 100000-byte content must fail partway.
    limited.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &limited);
    const std::string error = ReplaceFileWith(path, std::string(100000, 'x'), FileAccess::AsUsual);
    // Limit and handler go back before any check, so the reads below and the tests after this one
    // run without the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_NE(error, "");
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(Names(temp.path()), std::vector<std::string>{"file.txt"});
}
#endif

// A temporary's name is the target's name, a dot, exactly 16 lowercase hexadecimal digits and
// .tmp; uppercase digits, 15 or 17 digits, another target, another suffix or the target itself do
// not match.
TEST(FileReplacement, KnowsItsTemporariesByName) {
    const fs::path target = fs::path("dir") / "Korvath.ini";
    const struct {
        const char* name;
        bool ours;
    } cases[] = {
        {"Korvath.ini.0123456789abcdef.tmp", true},   {"Korvath.ini.0123456789ABCDEF.tmp", false},
        {"Korvath.ini.0123456789abcde.tmp", false},   {"Korvath.ini.0123456789abcdefa.tmp", false},
        {"Other.ini.0123456789abcdef.tmp", false},    {"Korvath.ini.0123456789abcdef.new", false},
        {"Korvath.ini", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsTemporaryOf(fs::path("dir") / c.name, target), c.ours) << c.name;
}

TEST(PrivateFolder, IsNewUnguessableAndTheUsersAlone) {
    MadeFolder first = MakePrivateTemporaryFolder("zandrel-test-private-");
    MadeFolder second = MakePrivateTemporaryFolder("zandrel-test-private-");
    ASSERT_FALSE(first.path.empty()) << first.error;
    ASSERT_FALSE(second.path.empty()) << second.error;
    // Two folders made with the same prefix get different names.
    EXPECT_NE(first.path, second.path);
    EXPECT_EQ(CheckOwnPrivateFolder(first.path), "");
#ifndef _WIN32
    // owner_all is mode 0700.
    EXPECT_EQ(fs::status(first.path).permissions(), fs::perms::owner_all);
#endif
    // Both folders are still empty, so fs::remove deletes them.
    fs::remove(first.path);
    fs::remove(second.path);
    fs::path gone;
    {
        TemporaryFolder folder("zandrel-test-private-");
        gone = folder.path();
        ASSERT_TRUE(Write(gone / "content", "x"));
    }
    // A TemporaryFolder removes itself and its content when it goes out of scope.
    EXPECT_FALSE(fs::exists(gone));
}

#ifndef _WIN32
TEST(PrivateFolder, FoldersOthersMayWriteOrOwnAreNotTheUsersOwn) {
    testing::TempDir temp;
    fs::create_directory(temp.path() / "mine");
    fs::permissions(temp.path() / "mine", fs::perms::owner_all);
    fs::create_directory(temp.path() / "open");
    fs::permissions(temp.path() / "open", fs::perms::all);
    fs::create_directory(temp.path() / "group");
    // Write permission for the group counts as writable by other users, the same as for everyone.
    fs::permissions(temp.path() / "group", fs::perms::owner_all | fs::perms::group_all);
    // A link to the private folder is refused itself, though its target passes.
    fs::create_directory_symlink(temp.path() / "mine", temp.path() / "link");
    ASSERT_TRUE(Write(temp.path() / "file", "x"));
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"mine", ""},
        {"open", "may be written by other users"},
        {"group", "may be written by other users"},
        {"link", "is a link, not a folder of your own"},
        {"file", "is not a folder"},
        {"missing", "does not exist"},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckOwnPrivateFolder(temp.path() / c.name), c.why) << c.name;
    // IsOwnRegularFile is false for a folder, and IsOwnLink is true for a link the user made.
    EXPECT_TRUE(IsOwnRegularFile(temp.path() / "file"));
    EXPECT_FALSE(IsOwnRegularFile(temp.path() / "mine"));
    EXPECT_TRUE(IsOwnLink(temp.path() / "link"));

    // The rest makes files as another user, which needs root; without it the test is skipped.
    if (!testing::CanBeAnotherUser()) GTEST_SKIP() << testing::NeedsRootToBeAnotherUser;
    const fs::path shared = testing::SharedFolder(temp.path());
    ASSERT_TRUE(testing::AsOtherUser([&] {
        return fs::create_directory(shared / "theirs") && Write(shared / "their-file", "x") &&
               ::symlink("their-file", (shared / "their-link").c_str()) == 0;
    }));
    // Made 0700 like mine, so the mode alone cannot set it apart; only its owner makes
    // CheckOwnPrivateFolder refuse it.
    fs::permissions(shared / "theirs", fs::perms::owner_all);
    EXPECT_EQ(CheckOwnPrivateFolder(shared / "theirs"), "is not your own folder");
    EXPECT_FALSE(IsOwnRegularFile(shared / "their-file"));
    // Files and links another user made are not the user's own.
    EXPECT_FALSE(IsOwnLink(shared / "their-link"));
}
#endif

}  // namespace
}  // namespace zandrel::platform
