/*
 * Checks LoadSettings and SaveSettings, which map the Settings fields to keys in named sections
 * through a SettingsFile. Loading must fall back to the defaults for anything unusable, replace an
 * out-of-range speed, apply the play-time rule, and accept the [LINKS] addresses only when they
 * are plain names. Saving must keep every byte the user wrote outside the eight keys and write all
 * eight in one replacement of the file, so a failure leaves the old file whole. Under Linux the
 * last test lowers the file-size limit to make the write fail partway.
 */
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#endif

#include "SettingsTestFiles.h"
#include "settings/IniText.h"
#include "settings/OptionsModel.h"
#include "support/TempDir.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::ReadBytes;
using testing::WriteBytes;

// A settings file in a fresh folder.
class SettingsStoreTest : public ::testing::Test {
protected:
    fs::path path() const { return temp_.path() / "Korvath.ini"; }
    // Writes the text as the file's whole content, then loads it through a fresh SettingsFile, so
    // each case starts from exactly these bytes.
    Settings loadFrom(const std::string& content) {
        EXPECT_TRUE(WriteBytes(path(), content));
        return LoadSettings(SettingsFile(path()));
    }

    testing::TempDir temp_;
};

// None of these files holds anything LoadSettings accepts, so the result must equal Settings{}
// field by field.
TEST_F(SettingsStoreTest, NothingUsableLoadsExactlyTheDefaults) {
    EXPECT_EQ(LoadSettings(SettingsFile(path())), Settings{}) << "missing file";
    std::string pastTheCap;
    while (pastTheCap.size() < SettingsFileCap + 1000) pastTheCap += "[JUNK]\nPlaySpeed:=9\n";
    // Binary data and UTF-16 need not be understood. Keys lacking the colon that is part of each
    // key name, keys in the wrong section or before any section, lines without '=', and blank
    // values all count as absent.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"empty", ""},
        {"byte-order mark only", "\xEF\xBB\xBF"},
        {"binary", "\0\x01\x02\xFF\xFE\x80[SPEED]\0\n\x7FPlaySpeed:=9"s},
        {"UTF-16", "\xFF\xFE[\0S\0P\0E\0E\0D\0]\0\r\0\n\0P\0l\0a\0y\0S\0p\0e\0e\0d\0:\0=\0\x39\0"s},
        {"keys without colons", "[SPEED]\nPlaySpeed=5\n[GENERAL]\nAlwaysHint=0\n[AUTO-PLAY]\nPlayTime=1\n"},
        {"keys in the wrong sections", "[GENERAL]\nPlaySpeed:=5\n[SPEED]\nAlwaysHint:=0\n"},
        {"keys before any section", "PlaySpeed:=5\nAlwaysHint:=0\n"},
        {"lines without '='", "[SPEED]\nPlaySpeed: 5\n[GENERAL]\nAlwaysHint: 0\n"},
        {"blank values", "[SPEED]\nPlaySpeed:=\n[GENERAL]\nAlwaysHint:=  \n"},
        {"megabytes of other sections", pastTheCap},
    };
    for (const auto& [what, content] : files) EXPECT_EQ(loadFrom(content), Settings{}) << what;
}

// expect edits a default Settings into what the content should load as, so each case names only
// the fields it changes.
struct LoadCase {
    const char* what;
    std::string content;
    std::function<void(Settings&)> expect;  // applied to the defaults
};

// A speed outside 1 to 10, or no number at all, becomes the default 2 rather than the nearest end.
// Leading digits are read, so "7 slow" gives 7, and values wrap modulo 2^32, so 4294967303 is
// 4294967296 + 7 and gives 7. Any nonzero flag is true. A limit such as 0 or 5, and also -1, ticks
// AlwaysPlayAgain whatever the file says, while 6 and 9 leave it as read. The first occurrence of
// a key in its section wins, names match regardless of case, and blanks are trimmed.
TEST_F(SettingsStoreTest, LoadAppliesTheClampsAndThePlayTimeRule) {
    const std::vector<LoadCase> cases = {
        {"all eight", "[SPEED]\nPlaySpeed:=7\n[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=1\nAlwaysOnTop:=0\n"
                      "[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=6\n[SOUND]\nPlaySoundOnStart2:=1\nSoundFile:=ding.wav\n",
         [](Settings& s) {
             s.PlaySpeed = 7;
             s.AlwaysHint = false;
             s.MinimizeToTray = true;
             s.AlwaysOnTop = false;
             s.AlwaysPlayAgain = false;
             s.PlaySoundOnStart2 = true;
             s.SoundFile = "ding.wav";
         }},
        {"speed 11", "[SPEED]\nPlaySpeed:=11\n", [](Settings& s) { s.PlaySpeed = 2; }},
        {"speed 0", "[SPEED]\nPlaySpeed:=0\n", [](Settings& s) { s.PlaySpeed = 2; }},
        {"speed -5", "[SPEED]\nPlaySpeed:=-5\n", [](Settings& s) { s.PlaySpeed = 2; }},
        {"speed 1", "[SPEED]\nPlaySpeed:=1\n", [](Settings& s) { s.PlaySpeed = 1; }},
        {"speed 10", "[SPEED]\nPlaySpeed:=10\n", [](Settings& s) { s.PlaySpeed = 10; }},
        {"speed 'fast' reads 0", "[SPEED]\nPlaySpeed:=fast\n", [](Settings& s) { s.PlaySpeed = 2; }},
        {"speed '7 slow'", "[SPEED]\nPlaySpeed:=7 slow\n", [](Settings& s) { s.PlaySpeed = 7; }},
        {"speed 4294967303 wraps to 7", "[SPEED]\nPlaySpeed:=4294967303\n", [](Settings& s) { s.PlaySpeed = 7; }},
        {"hint 5 is true", "[GENERAL]\nAlwaysHint:=5\n", [](Settings& s) { s.AlwaysHint = true; }},
        {"on top -1 is true", "[GENERAL]\nAlwaysOnTop:=-1\nMinimizeToTray:=2\n",
         [](Settings& s) { s.MinimizeToTray = true; }},
        {"hint 'no' reads 0", "[GENERAL]\nAlwaysHint:=no\n", [](Settings& s) { s.AlwaysHint = false; }},
        {"a play-time limit forces play again", "[AUTO-PLAY]\nPlayTime:=0\nAlwaysPlayAgain:=0\n",
         [](Settings& s) { s.PlayTime = 0; }},
        {"so does 5", "[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=5\n", [](Settings& s) { s.PlayTime = 5; }},
        {"and -1, kept as read", "[AUTO-PLAY]\nPlayTime:=-1\nAlwaysPlayAgain:=0\n", [](Settings& s) { s.PlayTime = -1; }},
        {"never stop leaves play again off", "[AUTO-PLAY]\nPlayTime:=6\nAlwaysPlayAgain:=0\n",
         [](Settings& s) { s.AlwaysPlayAgain = false; }},
        {"play time 9 is kept and forces nothing", "[AUTO-PLAY]\nPlayTime:=9\nAlwaysPlayAgain:=0\n",
         [](Settings& s) {
             s.PlayTime = 9;
             s.AlwaysPlayAgain = false;
         }},
        {"duplicates: the first wins",
         "[SPEED]\nPlaySpeed:=4\nPlaySpeed:=9\n[GENERAL]\n[SPEED]\nPlaySpeed:=8\n[GENERAL]\nAlwaysHint:=0\n",
         [](Settings& s) { s.PlaySpeed = 4; }},
        {"case, blanks, CR LF and a byte-order mark",
         "\xEF\xBB\xBF[speed]\r\n  playspeed: = 9 \r\n[Sound]\r\nSOUNDFILE:= C:\\My Sounds\\a.wav \r\n",
         [](Settings& s) {
             s.PlaySpeed = 9;
             s.SoundFile = "C:\\My Sounds\\a.wav";
         }},
        {"an empty sound file stays empty", "[SOUND]\nSoundFile:=\n", [](Settings& s) { s.SoundFile = ""; }},
        {"keys of the same name elsewhere ignored",
         "[OTHER]\nPlaySpeed:=9\n[SPEED]\n; PlaySpeed:=8\nPlaySpeed=7\nPlaySpeed:=5\n", [](Settings& s) { s.PlaySpeed = 5; }},
    };
    // Each case starts from the defaults and applies its edits before comparing.
    for (const LoadCase& c : cases) {
        Settings expected;
        c.expect(expected);
        EXPECT_EQ(loadFrom(c.content), expected) << c.what;
    }
}

// GameHost is kept only as a plain name. A scheme, path, port, quote or blank, or an empty value,
// is refused and leaves the default. SupportMail needs an '@' and nothing after the address. Both
// keys count only inside [LINKS].
TEST_F(SettingsStoreTest, TheAddressesLoadOnlyAsPlainNames) {
    const std::vector<LoadCase> cases = {
        {"both set", "[LINKS]\nGameHost:=replica.example\nSupportMail:=help@replica.example\n",
         [](Settings& s) {
             s.GameHost = "replica.example";
             s.SupportMail = "help@replica.example";
         }},
        {"case and blanks as for every key", "[links]\r\n  gamehost: =  127.0.0.1  \r\n",
         [](Settings& s) { s.GameHost = "127.0.0.1"; }},
        {"a scheme and a path", "[LINKS]\nGameHost:=https://evil.example/x\n", [](Settings&) {}},
        {"a port", "[LINKS]\nGameHost:=www.pogo.com:8080\n", [](Settings&) {}},
        {"a quote and a blank", "[LINKS]\nGameHost:=evil.example\" x\n", [](Settings&) {}},
        {"an empty host", "[LINKS]\nGameHost:=\n", [](Settings&) {}},
        {"a second recipient", "[LINKS]\nSupportMail:=help@example.org?cc=other@example.org\n", [](Settings&) {}},
        {"no mailbox", "[LINKS]\nSupportMail:=example.org\n", [](Settings&) {}},
        {"an empty mailbox stays empty", "[LINKS]\nSupportMail:=\n", [](Settings&) {}},
        {"in another section", "[GENERAL]\nGameHost:=replica.example\nSupportMail:=help@replica.example\n",
         [](Settings&) {}},
    };
    for (const LoadCase& c : cases) {
        Settings expected;
        c.expect(expected);
        EXPECT_EQ(loadFrom(c.content), expected) << c.what;
    }
    // Pins the defaults that the refused cases above compare against; SupportMail's default is
    // empty.
    EXPECT_EQ(Settings{}.GameHost, "www.pogo.com");
    EXPECT_EQ(Settings{}.SupportMail, "");
}

// Into a file that does not yet exist, the eight keys go in a fixed order of sections and keys,
// each line ending with NativeLineEnd. PlayTime -1 is written as it is, and the file loads back as
// the same Settings.
TEST_F(SettingsStoreTest, SaveWritesTheEightKeysInTheirOrder) {
    Settings values;
    values.PlaySpeed = 10;
    values.AlwaysHint = false;
    values.PlayTime = -1;
    values.SoundFile = "C:\\Sounds\\bell.wav";
    SettingsFile config(path());
    ASSERT_TRUE(SaveSettings(values, config));

    const std::string n(NativeLineEnd);
    EXPECT_EQ(ReadBytes(path()), "[SPEED]" + n + "PlaySpeed:=10" + n +                                       //
                                     "[GENERAL]" + n + "AlwaysHint:=0" + n + "MinimizeToTray:=0" + n +       //
                                     "AlwaysOnTop:=1" + n +                                                  //
                                     "[AUTO-PLAY]" + n + "AlwaysPlayAgain:=1" + n + "PlayTime:=-1" + n +     //
                                     "[SOUND]" + n + "PlaySoundOnStart2:=0" + n + "SoundFile:=C:\\Sounds\\bell.wav" + n);
    EXPECT_EQ(LoadSettings(config), values);
}

// In a hand-edited file, the first occurrence of a key in the first occurrence of its section,
// matched regardless of case, gets everything after its '=' replaced, trailing comment included,
// while the text before the '=' stays. Keys that are missing are added to that section. Sections
// that are missing are appended at the end. Added lines take the file's CR LF. The byte-order
// mark, comments, duplicates, stray lines and other sections stay byte for byte.
TEST_F(SettingsStoreTest, SaveKeepsEveryOtherByteOfTheUsersFile) {
    const std::string before =
        "\xEF\xBB\xBF; Zandrel settings, edited by hand\r\n"
        "[General]\r\n"
        "AlwaysHint:=1\r\n"
        "AlwaysHint:=0\r\n"
        "Note=keep me\r\n"
        "\r\n"
        "[Other program]\r\n"
        "PlaySpeed:=99\r\n"
        "binary=\x01\x02\xFF\r\n"
        "no equals sign here\r\n"
        "[SPEED]\r\n"
        "playspeed:   =   8   ; slow\r\n"
        "[general]\r\n"
        "MinimizeToTray:=1\r\n";
    ASSERT_TRUE(WriteBytes(path(), before));
    Settings values;
    values.PlaySpeed = 3;
    values.MinimizeToTray = true;
    SettingsFile config(path());
    ASSERT_TRUE(SaveSettings(values, config));

    // The first AlwaysHint line already holds 1 and so stays. MinimizeToTray and AlwaysOnTop go
    // before the blank line that ends [General]. The second [general] is left alone, and
    // [AUTO-PLAY] and [SOUND] are appended with default values.
    const std::string after =
        "\xEF\xBB\xBF; Zandrel settings, edited by hand\r\n"
        "[General]\r\n"
        "AlwaysHint:=1\r\n"
        "AlwaysHint:=0\r\n"
        "Note=keep me\r\n"
        "MinimizeToTray:=1\r\n"
        "AlwaysOnTop:=1\r\n"
        "\r\n"
        "[Other program]\r\n"
        "PlaySpeed:=99\r\n"
        "binary=\x01\x02\xFF\r\n"
        "no equals sign here\r\n"
        "[SPEED]\r\n"
        "playspeed:   =3\r\n"
        "[general]\r\n"
        "MinimizeToTray:=1\r\n"
        "[AUTO-PLAY]\r\n"
        "AlwaysPlayAgain:=1\r\n"
        "PlayTime:=6\r\n"
        "[SOUND]\r\n"
        "PlaySoundOnStart2:=0\r\n"
        "SoundFile:=Korvath.wav\r\n";
    EXPECT_EQ(ReadBytes(path()), after);
    EXPECT_EQ(LoadSettings(config), values);
}

// A path whose parent is a regular file cannot be written, and loading from it still gives the
// defaults.
TEST_F(SettingsStoreTest, AFailedSaveIsReportedAndChangesNothing) {
    ASSERT_TRUE(WriteBytes(temp_.path() / "blocker", "x"));
    SettingsFile nowhere(temp_.path() / "blocker" / "Korvath.ini");
    Settings values;
    values.PlaySpeed = 9;
    EXPECT_FALSE(SaveSettings(values, nowhere));
    EXPECT_EQ(LoadSettings(nowhere), Settings{});

    // A line break cannot be written as a sound file name: the eight are written
    // together or not at all, so none is.
    values.SoundFile = "a.wav\n[SPEED]\nPlaySpeed:=1";
    SettingsFile config(path());
    EXPECT_FALSE(SaveSettings(values, config));
    EXPECT_EQ(LoadSettings(config), Settings{});
    EXPECT_FALSE(fs::exists(path()));
}

// OK once wrote the file eight times, a key a time: when one of those writes failed
// (here: the file, grown past its cap by the first keys, refused the next ones; as
// well a crash between two), the file held some new values and some old ones.
TEST_F(SettingsStoreTest, OkWritesAllEightSettingsInOneReplacement) {
    // Fills [OTHER] to 40 bytes below SettingsFileCap, so adding the eight keys takes the file
    // past the cap; the save must still succeed with every key written.
    std::string other = "[OTHER]\n";
    while (other.size() < SettingsFileCap - 40) other += "k=0123456789\n";
    Settings values;
    values.PlaySpeed = 9;
    values.AlwaysHint = false;
    values.MinimizeToTray = true;
    values.AlwaysOnTop = false;
    values.PlayTime = 2;
    values.PlaySoundOnStart2 = true;
    values.SoundFile = "ding.wav";
    // Both ways of saving, SaveSettings and the dialog's ok(), run on identical starting content.
    const std::vector<std::pair<const char*, std::function<bool(SettingsFile&)>>> saves = {
        {"SaveSettings", [&](SettingsFile& config) { return SaveSettings(values, config); }},
        {"the options dialog's OK", [&](SettingsFile& config) { return OptionsModel(values).ok(config); }},
    };
    // For each key: its section, its name, and the text its value must be written as.
    const std::vector<std::tuple<const char*, const char*, const char*>> keys = {
        {"SPEED", "PlaySpeed:", "9"},          {"GENERAL", "AlwaysHint:", "0"},
        {"GENERAL", "MinimizeToTray:", "1"},   {"GENERAL", "AlwaysOnTop:", "0"},
        {"AUTO-PLAY", "AlwaysPlayAgain:", "1"}, {"AUTO-PLAY", "PlayTime:", "2"},
        {"SOUND", "PlaySoundOnStart2:", "1"},  {"SOUND", "SoundFile:", "ding.wav"},
    };
    for (const auto& [what, save] : saves) {
        ASSERT_TRUE(WriteBytes(path(), other));
        SettingsFile config(path());
        EXPECT_TRUE(save(config)) << what;
        const std::string after = ReadBytes(path());
        // rfind at position 0 checks that the new text begins with the old, so the keys were added
        // after [OTHER] and nothing before them moved.
        EXPECT_EQ(after.rfind(other, 0), 0u) << what << ": the other sections kept";
        // IniText reads the written text directly, without going through SettingsFile.
        const IniText written(after);
        for (const auto& [section, key, value] : keys)
            EXPECT_EQ(written.value(section, key), std::optional<std::string>(value)) << what << ": " << key;
        // Only the settings file remains, so whatever the replacement used was either renamed into
        // place or removed.
        EXPECT_EQ(testing::FolderListing(temp_.path()), std::vector<std::string>{"Korvath.ini"}) << what;
    }
}

#ifdef __linux__
// A full disk, as the file-size limit gives it: a write past the limit fails (EFBIG) as
// one past the disk's free space does (ENOSPC).
class FileSizeLimit {
public:
    // Saves the current limit, makes the process ignore SIGXFSZ, then lowers only the soft limit,
    // rlim_cur, so the destructor can raise it back.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of the process
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Restores the limit first, then the previous signal handler.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    // The limits in force before construction, restored by the destructor.
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// The old file is well under 512 bytes, but the new one, carrying a sound name over 4000 bytes, is
// not, so writing it fails. The limit is lifted again when the inner block ends, before the checks
// run.
TEST_F(SettingsStoreTest, AFullDiskLeavesTheOldFileWholeAndIsReported) {
    const std::string user = "; mine\n[SPEED]\nPlaySpeed:=7\n[Other]\nkeep=this\n";
    ASSERT_TRUE(WriteBytes(path(), user));
    Settings values;
    values.SoundFile = std::string(4000, 's') + ".wav";  // the new file outgrows the space left
    SettingsFile config(path());
    bool saved = true;
    {
        const FileSizeLimit full(512);
        saved = SaveSettings(values, config);
    }
    EXPECT_FALSE(saved);
    // One replacement for the eight: the new file did not fit, and the old one is there
    // whole, untouched.
    EXPECT_EQ(ReadBytes(path()), user);
    // Every entry must be the settings file; a leftover temporary copy would appear under a second
    // name.
    for (const auto& entry : fs::directory_iterator(temp_.path()))
        EXPECT_EQ(entry.path().filename(), "Korvath.ini") << "no temporary file left behind";
}
#endif

}  // namespace
}  // namespace zandrel
