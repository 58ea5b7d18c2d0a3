// The bug report's files and mail address: what the player wrote and what Zandrel last
// saw end up on disk as written, and the mail address carries the words safely.
#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <sstream>

#include "app/BugReport.h"
#include "imaging/BmpFile.h"
#include "desktop/DesktopTestSupport.h"
#include "imaging/FileBytes.h"
#include "support/OtherUser.h"
#include "support/TempDir.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace zandrel {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode. A file that cannot be opened gives an empty string.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class BugReportFiles : public ::testing::Test {
protected:
    // The folder is named after the running test so tests do not share files. It is removed before
    // it is created so an earlier run's leftovers cannot satisfy an existence check.
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 (std::string("zandrel-bug-report-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

// Builds a report from a live reading of a simulated game screen. Saves it and checks each of the
// three files on disk.
TEST_F(BugReportFiles, HoldTheWordsTheReadingAndTheCapture) {
    platform::SimDesktop desktop(1200, 800);
    desktop.makeCurrent();
    Picture page = testing::Solid(900, 700, testing::Backdrop);
    testing::DrawTemplate(page, Template::ArithmeticRound, Point{701, 224});
    desktop.setForegroundWindow(desktop.addWindow(Rect{0, 0, 900, 700}, std::move(page), "Chrome_WidgetWin_1", "Game"));
    LiveGame game({}, testing::SyntheticTemplates());
    // locate() does the work, so the body is empty; the loop stops at the first success or after
    // six passes.
    for (int pass = 0; pass < 6 && !game.locate(); ++pass) {
    }
    ASSERT_EQ(game.currentScreen(), Screen::Arithmetic);
    game.round.clickList = {{401, 427}, {497, 426}};
    // Holds two quotes and ends in a backslash, so the JSON has to escape both kinds of character.
    game.round.noAnswer = "a \"cut\" text\\";
    LastReading last = LastReadingOf(game);
    EXPECT_EQ(last.capture.width(), 901) << "the frame of the latest pass";
    BugReportContents report;
    report.source = "hlpmenu";
    report.words = "It typed 12 for 7x8.\nTwice.";
    report.capture = Picture::create(5, 4, 32);
    report.capture.setPixel(2, 1, Rgb(10, 20, 30));
    report.reading = std::move(last.json);

    // A base name without an extension; SaveBugReport adds ".txt", ".json" and ".bmp" to it.
    const std::string base = (folder / "report").string();
    std::string error;
    ASSERT_TRUE(SaveBugReport(report, base, error)) << error;
    const std::string text = Read(base + ".txt");
    EXPECT_NE(text.find("It typed 12 for 7x8.\nTwice."), std::string::npos);
    EXPECT_NE(text.find("(hlpmenu)"), std::string::npos);
    // The reading's JSON text is copied into the .txt file as well as written to the .json file.
    EXPECT_NE(text.find(report.reading), std::string::npos);
    const std::string json = Read(base + ".json");
    EXPECT_NE(json.find("\"gameType\": 8"), std::string::npos);
    // The origin is the point where the template was drawn on the page, so it shows the reading
    // located the round there.
    EXPECT_NE(json.find("\"origin\": [701, 224]"), std::string::npos);
    EXPECT_NE(json.find("\"clickList\": [[401, 427], [497, 426]]"), std::string::npos);
    EXPECT_NE(json.find("\"noAnswer\": \"a \\\"cut\\\" text\\\\\""), std::string::npos) << "quotes and backslashes escaped";
    // The size cap is 1 << 20 = 1048576 bytes, far above a 5x4 picture.
    const FileBytesResult bmp = ReadFileBytes(base + ".bmp", 1 << 20);
    ASSERT_TRUE(bmp.error.empty()) << bmp.error;
    const BmpReadResult picture = ReadBmp(bmp.bytes.data(), bmp.bytes.size());
    ASSERT_TRUE(picture.picture);
    // The single pixel set on the capture comes back from the decoded BMP, so the picture was
    // written as given.
    EXPECT_EQ(picture.picture.pixel(2, 1), Rgb(10, 20, 30));
}

TEST_F(BugReportFiles, WithoutACaptureNoPictureIsWritten) {
    BugReportContents report;
    report.words = "nothing found";
    report.reading = "{}";
    std::string error;
    ASSERT_TRUE(SaveBugReport(report, (folder / "r").string(), error)) << error;
    EXPECT_TRUE(fs::exists(folder / "r.txt"));
    EXPECT_FALSE(fs::exists(folder / "r.bmp"));
}

// The "missing" folder is never created, so the save fails. The error names the .txt file, the
// first of the written files.
TEST_F(BugReportFiles, AFolderThatIsNotThereIsAFailureNamingTheFile) {
    BugReportContents report;
    std::string error;
    const std::string base = (folder / "missing" / "r").string();
    EXPECT_FALSE(SaveBugReport(report, base, error));
    EXPECT_EQ(error, base + ".txt: cannot be written");
}

TEST(BugReportMail, EscapesTheWordsAndCutsThemShort) {
    // The words hold '&', '?' and a newline, then 5000 letters that must be cut off.
    const std::string address = BugReportMailAddress("support@example.org", "7x8 & 9?\n" + std::string(5000, 'a'),
                                                     {"/tmp/r.txt", "/tmp/r.json", "/tmp/r.bmp"});
    // Space becomes %20, '&' %26, '?' %3F and a newline %0A, all inside the body field.
    EXPECT_EQ(address.rfind("mailto:support@example.org?subject=Zandrel%201.0%20-%20Pogo%20version%20bug%20report&body=7x8%20%26%209%3F%0A", 0), 0u)
        << address;
    EXPECT_EQ(address.find('&', address.find("&body=") + 1), std::string::npos) << "no second field from the words";
    // Under 2000 characters although the words alone are over 5000, so the words were shortened.
    EXPECT_LT(address.size(), 2000u);
    // The file list is joined with ", " and a final " and ", and its slashes are escaped as %2F.
    EXPECT_NE(address.find("%2Ftmp%2Fr.txt%2C%20%2Ftmp%2Fr.json%20and%20%2Ftmp%2Fr.bmp"), std::string::npos)
        << "where the files lie";

    // Words cut where a two-byte character straddles the limit lose the whole character.
    const std::string cut =
        BugReportMailAddress("s@example.org", std::string(1499, 'a') + "\xC3\xA9" + "tail", {"r.txt"});
    // The body stops right after the 1499 letters and goes on with two newlines and the closing
    // request.
    EXPECT_NE(cut.find(std::string(1499, 'a') + "%0A%0APlease"), std::string::npos);
    // "%C3" is the escaped first byte of the two-byte character; its absence shows no lone lead
    // byte reached the address.
    EXPECT_EQ(cut.find("%C3"), std::string::npos);
}

// Without a support mailbox the mail program gets no recipient and asks the player;
// the form's words follow what it was opened for.
TEST(BugReportMail, WithoutAMailboxThePlayerChoosesWhereItGoes) {
    // An empty mailbox leaves the recipient out, so the address goes straight from "mailto:" to
    // the subject.
    EXPECT_EQ(BugReportMailAddress("", "hi", {}).rfind("mailto:?subject=", 0), 0u);
    const struct {
        std::string mailbox;
        std::string message;
    } cases[] = {
        {"", "No mail program opened. The report was saved as /t/r.txt and /t/r.json."},
        {"help@example.org",
         "No mail program opened. The report was saved as /t/r.txt and /t/r.json; please send it to help@example.org."},
    };
    // The saved files are listed with " and ". A mailbox, when given, is appended after a
    // semicolon.
    for (const auto& c : cases) EXPECT_EQ(UnmailedReportMessage({"/t/r.txt", "/t/r.json"}, c.mailbox), c.message);
    EXPECT_NE(BugReportPrompt("feature").find("feature"), std::string::npos);
    for (const char* source : {"hlpmenu", "about"})
        EXPECT_NE(BugReportPrompt(source).find("what happened"), std::string::npos) << source;
}

#ifndef _WIN32
// What lstat reports about one path. All fields stay false or 0 when the path cannot be examined.
struct FileFacts {
    bool regular = false;
    bool ours = false;
    unsigned mode = 0;
};

FileFacts FactsOf(const fs::path& p) {
    struct stat info {};
    // lstat does not follow a symbolic link, so a planted link reports as not regular.
    if (::lstat(p.c_str(), &info) != 0) return {};
    // Ownership is judged against the effective user. The mode keeps the low twelve bits, the
    // permission bits plus the setuid, setgid and sticky bits.
    return FileFacts{S_ISREG(info.st_mode) != 0, info.st_uid == ::geteuid(), unsigned(info.st_mode & 07777)};
}

// The temporary folder the program sees, for one test.
class TemporaryFolderGuard {
public:
    // Points TMPDIR at the given folder for this object's lifetime, remembering whether it was set
    // and to what.
    explicit TemporaryFolderGuard(const fs::path& folder) {
        if (const char* old = std::getenv("TMPDIR")) old_ = old, had_ = true;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    // Restores the earlier value, or unsets TMPDIR if it had none, so later tests see the
    // environment as before.
    ~TemporaryFolderGuard() { had_ ? ::setenv("TMPDIR", old_.c_str(), 1) : ::unsetenv("TMPDIR"); }

private:
    std::string old_;
    bool had_ = false;
};

// A report with words, a source and an empty JSON reading but no capture, so no picture is
// written.
BugReportContents WordsOnly() {
    BugReportContents report;
    report.source = "hlpmenu";
    report.words = "my own words";
    report.reading = "{}";
    return report;
}

TEST(BugReportFileSafety, SavedFilesAreThePlayersAlone) {
    testing::TempDir temp;
    BugReportContents report = WordsOnly();
    report.capture = Picture::create(3, 2, 32);
    const std::string base = (temp.path() / "report").string();
    std::string error;
    std::vector<std::string> written;
    ASSERT_TRUE(SaveBugReport(report, base, error, &written)) << error;
    // The written list comes back in the order .txt, .json, .bmp and names exactly the files
    // created.
    EXPECT_EQ(written, (std::vector<std::string>{base + ".txt", base + ".json", base + ".bmp"}));
    // Exactly 0600: owner read and write only, with no group, other or special bits.
    for (const std::string& file : written) EXPECT_EQ(FactsOf(file).mode, 0600u) << file;
}

TEST(BugReportFileSafety, SaveReplacesWhatAnotherUserPlantedWithoutWritingThroughIt) {
    // Acting as another user needs root, so without it the test is skipped.
    if (!testing::CanBeAnotherUser()) GTEST_SKIP() << testing::NeedsRootToBeAnotherUser;
    testing::TempDir temp;
    const fs::path victim = temp.path() / "victim.txt";
    std::ofstream(victim) << "precious";
    const fs::path shared = testing::SharedFolder(temp.path());
    const fs::path base = shared / "report";
    // The .txt name is a symbolic link to a file outside the shared folder that must not change.
    ASSERT_TRUE(testing::PlantLink(base.string() + ".txt", victim));
    // A file of theirs that anyone may write, to read the words from later.
    ASSERT_TRUE(testing::AsOtherUser([&] {
        // The other user owns the .json file and makes it writable by anyone.
        std::ofstream(base.string() + ".json") << "theirs";
        return ::chmod((base.string() + ".json").c_str(), 0666) == 0;
    }));

    std::string error;
    ASSERT_TRUE(SaveBugReport(WordsOnly(), base.string(), error)) << error;
    EXPECT_EQ(Read(victim), "precious") << "written through the planted link";
    for (const char* extension : {".txt", ".json"}) {
        const FileFacts facts = FactsOf(base.string() + extension);
        // Regular and owned by the running user means the planted entry was replaced, not opened
        // and written through.
        EXPECT_TRUE(facts.regular && facts.ours) << extension << ": written into the other user's file";
        EXPECT_EQ(facts.mode, 0600u) << extension;
    }
    EXPECT_NE(Read(base.string() + ".txt").find("my own words"), std::string::npos);
}

TEST(BugReportFileSafety, MailedFilesGoToANewPrivateFolderAndTheMailNamesOnlyThose) {
    if (!testing::CanBeAnotherUser()) GTEST_SKIP() << testing::NeedsRootToBeAnotherUser;
    testing::TempDir temp;
    const fs::path victim = temp.path() / "victim.txt";
    std::ofstream(victim) << "precious";
    const fs::path shared = testing::SharedFolder(temp.path());
    // Names the report once took in the shared temporary folder, the seconds around now.
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
    // Links for every name taken from the eight seconds now-2 to now+5, times three extensions,
    // are 24 planted links.
    for (long long second = now - 2; second <= now + 5; ++second)
        for (const char* extension : {".txt", ".json", ".bmp"})
            ASSERT_TRUE(testing::PlantLink(shared / ("zandrel-bug-report-" + std::to_string(second) + extension), victim));

    // Makes the shared folder the temporary folder that SaveBugReportForMail uses.
    TemporaryFolderGuard temporary(shared);
    const MailedReport first = SaveBugReportForMail(WordsOnly());
    ASSERT_EQ(first.error, "");
    EXPECT_EQ(Read(victim), "precious");
    const fs::path folder = first.folder;
    // The new folder sits directly inside the shared temporary folder.
    EXPECT_EQ(folder.parent_path(), shared);
    struct stat info {};
    ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode) && info.st_uid == ::geteuid());
    // 0700: only the owner may list, enter or write the folder.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Without a capture there is no picture, and the mail asks for none.
    EXPECT_EQ(first.files, (std::vector<std::string>{(folder / "report.txt").string(), (folder / "report.json").string()}));
    for (const std::string& file : first.files) EXPECT_EQ(FactsOf(file).mode, 0600u) << file;
    const std::string address = BugReportMailAddress("s@example.org", "words", first.files);
    EXPECT_EQ(address.find(".bmp"), std::string::npos) << address;
    EXPECT_NE(address.find("report.json"), std::string::npos) << address;

    const MailedReport second = SaveBugReportForMail(WordsOnly());
    // A second save right after the first still gets its own folder.
    EXPECT_NE(second.folder, first.folder) << "a folder of a name nobody can guess, new each time";
}
#endif

// LastCaptureReport calls its source for the capture and the reading. With a null source it gives
// a null capture and "{}" as the reading.
TEST(BugReportOfLastCapture, TakesTheCaptureAndReadingFromItsSource) {
    BugReportContents report = LastCaptureReport("hlpmenu", [] {
        Picture capture = Picture::create(4, 3, 32);
        capture.fill(Rgb(10, 20, 30));
        return LastReading{std::move(capture), R"({"code": 8})"};
    });
    EXPECT_EQ(report.source, "hlpmenu");
    EXPECT_EQ(report.reading, R"({"code": 8})");
    ASSERT_EQ(report.capture.width(), 4);
    EXPECT_EQ(report.capture.pixel(1, 1), Rgb(10, 20, 30));
    report = LastCaptureReport("hlpmenu", nullptr);
    EXPECT_TRUE(report.capture.isNull());
    EXPECT_EQ(report.reading, "{}");
}

}  // namespace
}  // namespace zandrel
