// Frames and work folders on which the glyph learning tool once misbehaved: an origin
// that overflows, codes and origins past 32 bits, control characters in the text, a
// work folder it cannot write or another user's, pipes where files belong, a frame
// rewritten in place, and every frame held in memory at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "Frames.h"
#include "imaging/GlyphFile.h"
#include "Learner.h"
#include "ToolRun.h"
#include "support/Fifo.h"
#include "support/OtherUser.h"
#include "support/Pictures.h"
#include "support/TempDir.h"
#include "support/ToolPaths.h"

namespace zandrel::learn {
namespace {

namespace fs = std::filesystem;
using zandrel::testing::TempDir;

class LearnGlyphsFaults : public ::testing::Test {
protected:
    LearnGlyphsFaults() {
        fs::create_directory(frames);
        EXPECT_TRUE(SavePng(zandrel::testing::Solid(60, 40, Rgb(255, 255, 255)), frames / "f.png"));
    }
    bool Load(const std::string& json, std::string& error) {
        std::ofstream(frames / "f.json") << json;
        Recording frame;
        return LoadFrame(frames / "f.json", frame, error);
    }
    TempDir dir;
    fs::path frames = dir.path() / "frames";
};

TEST_F(LearnGlyphsFaults, FramesOfTheWrongRangeAreRefused) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        // -2147483648 plus a text place's offset overflowed a signed sum.
        {R"({"code": 8, "origin": [-2147483648, 5], "text": "1"})", "no origin"},
        {R"({"code": 8, "origin": {"x": 4294967897, "y": 5}, "text": "1"})", "no origin"},
        {R"({"code": 8, "origin": {"window": [18446744073709551615, 5]}, "text": "1"})", "no origin"},
        // 4294967304 wrapped to 8, an arithmetic round.
        {R"({"code": 4294967304, "origin": [600, 100], "text": "1"})", "no game-type code"},
        // Byte 1 was learned as the digit "1" and written raw into the data file.
        {R"({"code": 8, "origin": [600, 100], "text": "\u0001+3"})", "\"text\" holds a character that is not printable"},
        {R"({"code": 12, "origin": [600, 100], "score": "7\n"})", "\"score\" holds a character"},
        {R"({"code": 12, "origin": [600, 100], "tokens": "1\u007f"})", "\"tokens\" holds a character"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Load(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << ": " << error;
    }
    std::string error;
    EXPECT_TRUE(Load(R"({"code": 8, "origin": [600, 100], "text": "1 + 3"})", error)) << error;
}

TEST_F(LearnGlyphsFaults, AnUnwritableWorkFolderIsAnErrorNotAQuietSuccess) {
    std::string error;
    std::optional<GlyphFile> glyphs = GlyphFile::Parse("set 2001,2,0\nset 2004,8,0\n", error);
    ASSERT_TRUE(glyphs) << error;
    // A file where the work folder should be: nothing can be made below it, even as root.
    std::ofstream(dir.path() / "plain-file") << "x";
    std::vector<Recording> none;
    const LearnReport report = LearnFromFrames(*glyphs, none, dir.path() / "plain-file");
    EXPECT_NE(report.error.find("cannot be written"), std::string::npos) << report.error;

    std::ofstream(dir.path() / "glyphs.txt") << "set 2001,2,0\nset 2004,8,0\n";
    const zandrel::testing::ToolRun run = zandrel::testing::RunTool(
        zandrel::testing::LearnGlyphsTool(),
        "--frames " + zandrel::testing::Quoted(frames) + " --glyphs " +
            zandrel::testing::Quoted(dir.path() / "glyphs.txt") + " --work " +
            zandrel::testing::Quoted(dir.path() / "plain-file"),
        dir.path() / "stderr.txt");
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE(run.err.find("cannot be written"), std::string::npos) << run.err;
}

using zandrel::testing::Quoted;
using zandrel::testing::RunTool;
using zandrel::testing::ToolRun;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LearnGlyphsFiles : public LearnGlyphsFaults {
protected:
    LearnGlyphsFiles() { std::ofstream(glyphs) << "set 2001,2,0\nset 2004,8,0\n"; }
    ToolRun Learn(const std::string& arguments, const std::string& before = "") {
        return RunTool(before + zandrel::testing::LearnGlyphsTool(),
                       "--frames " + Quoted(frames) + " --glyphs " + Quoted(glyphs) + " " + arguments,
                       dir.path() / "stderr.txt");
    }
    fs::path glyphs = dir.path() / "glyphs.txt";
};

TEST_F(LearnGlyphsFiles, WithoutWorkFolderAFreshPrivateOneIsUsedAndRemoved) {
    if (!zandrel::testing::CanBeAnotherUser()) GTEST_SKIP() << zandrel::testing::NeedsRootToBeAnotherUser;
    std::ofstream(frames / "f.json") << R"({"code": 8, "origin": [600, 100], "text": "1"})";
    const fs::path victim = dir.path() / "victim";
    std::ofstream(victim) << "precious";
    const fs::path shared = zandrel::testing::SharedFolder(dir.path());
    // The work folder's name in the temporary folder was fixed: whoever made it first
    // had the write test follow a link of theirs, even with --dry-run.
    ASSERT_TRUE(zandrel::testing::AsOtherUser([&] {
        std::error_code ec;
        fs::create_directories(shared / "zandrel-learn-glyphs" / "unknown", ec);
        for (const fs::path& f : {shared / "zandrel-learn-glyphs", shared / "zandrel-learn-glyphs" / "unknown"})
            fs::permissions(f, fs::perms::all, ec);
        fs::create_symlink(victim, shared / "zandrel-learn-glyphs" / "unknown" / "write-test", ec);
        return !ec;
    }));
    const ToolRun run = Learn("--dry-run", "TMPDIR=" + Quoted(shared) + " ");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(ReadAll(victim), "precious");
    EXPECT_NE(run.out.find("give --work <folder> to keep the glyph pictures"), std::string::npos) << run.out;
    std::vector<fs::path> left;
    for (const auto& e : fs::directory_iterator(shared)) left.push_back(e.path().filename());
    EXPECT_EQ(left, std::vector<fs::path>{"zandrel-learn-glyphs"}) << "the private folder is gone at the end";
}

TEST_F(LearnGlyphsFiles, AWorkFolderOthersMayWriteIsRefused) {
    fs::create_directory(dir.path() / "open");
    fs::permissions(dir.path() / "open", fs::perms::all);
    fs::create_directory(dir.path() / "mine");
    fs::permissions(dir.path() / "mine", fs::perms::owner_all);
    fs::create_directory_symlink(dir.path() / "mine", dir.path() / "link");
    struct Case {
        fs::path work;
        const char* why;
    };
    std::vector<Case> cases = {
        {dir.path() / "open", "may be written by other users"},
        {dir.path() / "link", "is a link, not a folder of your own"},
    };
    if (zandrel::testing::CanBeAnotherUser()) {
        const fs::path theirs = zandrel::testing::SharedFolder(dir.path()) / "theirs";
        ASSERT_TRUE(zandrel::testing::AsOtherUser([&] { return fs::create_directory(theirs); }));
        cases.push_back({theirs, "is not your own folder"});
    }
    for (const Case& c : cases) {
        const ToolRun run = Learn("--dry-run --work " + Quoted(c.work));
        EXPECT_EQ(run.exitCode, 1) << c.work;
        EXPECT_NE(run.err.find(c.work.string() + ": " + c.why + "; give --work a folder of your own"),
                  std::string::npos)
            << run.err;
        EXPECT_FALSE(fs::exists(c.work / "unknown")) << c.work;
    }
    // A folder of one's own, or a new one, is used.
    for (const fs::path& work : {dir.path() / "mine", dir.path() / "new"}) {
        const ToolRun run = Learn("--dry-run --work " + Quoted(work));
        EXPECT_EQ(run.exitCode, 0) << work << run.err;
        EXPECT_TRUE(fs::is_directory(work / "unknown")) << work;
    }
    EXPECT_EQ(fs::status(dir.path() / "new").permissions(), fs::perms::owner_all);
}

TEST_F(LearnGlyphsFiles, PipesAreRefusedNotWaitedOn) {
    const std::string notAFile = ": is not a regular file (a pipe, a device or a socket)";
    const struct {
        const char* what;
        const char* file;         // the pipe
        const char* json;         // the frame's JSON, unless the JSON is the pipe
    } cases[] = {
        {"frame", "p.json", nullptr},
        {"picture", "p.png", R"({"code": 8, "origin": [600, 100], "text": "1", "files": {"window": "p.png"}})"},
    };
    for (const auto& c : cases) {
        zandrel::testing::Fifo pipe(frames / c.file);
        ASSERT_TRUE(pipe.made());
        if (c.json) std::ofstream(frames / "p.json") << c.json;
        const ToolRun run = Learn("--dry-run --work " + Quoted(dir.path() / "work"));
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_NE(run.err.find(c.file + notAFile), std::string::npos) << c.what << ": " << run.err;
        fs::remove(frames / "p.json");
    }
    zandrel::testing::Fifo pipe(dir.path() / "Glyphs.txt");
    ASSERT_TRUE(pipe.made());
    glyphs = pipe.path();
    const ToolRun run = Learn("--player --dry-run --work " + Quoted(dir.path() / "work"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Glyphs.txt" + notAFile), std::string::npos) << run.err;
}

TEST_F(LearnGlyphsFiles, AnAnswerWrittenWhenTheToolDiesLeavesTheFrameWhole) {
    // The frame's JSON was truncated before it was written again: a tool that died half
    // way (here: killed for writing past a file-size limit of 512 bytes) left it cut.
    const std::string frame = R"({"code": 8, "origin": [600, 100], "read": "1", "text": "", "note": ")" +
                              std::string(3000, 'n') + R"(", "files": {"window": "f.png"}})";
    std::ofstream(frames / "f.json") << frame;
    std::ofstream(dir.path() / "answer.txt") << "1\n";
    const ToolRun run = Learn("--player --ask --work " + Quoted(dir.path() / "work") + " < " +
                                  Quoted(dir.path() / "answer.txt"),
                              "ulimit -f 1; ");
    EXPECT_NE(run.exitCode, 0) << "the limit stops the tool at its first large write";
    EXPECT_EQ(ReadAll(frames / "f.json"), frame);
}

#ifdef __linux__
// The largest resident size of a command, in KiB.
long PeakKilobytes(const std::string& command) {
    const pid_t child = fork();
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)) return -1;
    return usage.ru_maxrss;
}

TEST_F(LearnGlyphsFiles, FramesAreReadOneAtATime) {
    // Every frame's picture was loaded before the first was learned from: 400 frames of
    // a kept screen took 917 MB. Here 100 frames share one 1600 x 1200 capture, 7.7 MB
    // in memory each.
    ASSERT_TRUE(SavePng(zandrel::testing::Solid(1600, 1200, Rgb(255, 255, 255)), frames / "big.png"));
    for (int i = 0; i < 100; ++i)
        std::ofstream(frames / ("f" + std::to_string(i) + ".json"))
            << R"({"code": 8, "origin": [600, 100], "text": "1", "files": {"window": "big.png"}})";
    // A sanitizer build keeps freed memory aside for a while (256 MB by default), which
    // would count as held here.
    const long peak = PeakKilobytes("ASAN_OPTIONS=quarantine_size_mb=16 " + zandrel::testing::LearnGlyphsTool() + " --frames " + Quoted(frames) +
                                    " --glyphs " + Quoted(glyphs) + " --dry-run --work " +
                                    Quoted(dir.path() / "work") + " >/dev/null 2>&1");
    ASSERT_GT(peak, 0);
    EXPECT_LT(peak, 300L * 1024) << "KiB at the peak: the frames were held all at once";
}
#endif

}  // namespace
}  // namespace zandrel::learn
