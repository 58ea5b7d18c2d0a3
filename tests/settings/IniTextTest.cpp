#include "settings/IniText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zandrel {
namespace {

using namespace std::string_literals;

struct ReadCase {
    const char* what;
    std::string text;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
};

TEST(IniText, ReadsTheFirstKeyOfTheFirstSectionOfTheName) {
    const std::optional<std::string> none;
    const std::vector<ReadCase> cases = {
        {"plain", "[SPEED]\nPlaySpeed:=5\n", "SPEED", "PlaySpeed:", "5"},
        {"names without regard to case", "[speed]\nplayspeed:=5", "SPEED", "PlaySpeed:", "5"},
        {"the colon is part of the key", "[SPEED]\nPlaySpeed=5\n", "SPEED", "PlaySpeed:", none},
        {"and the key without it another", "[SPEED]\nPlaySpeed:=5\n", "SPEED", "PlaySpeed", none},
        {"blanks around names and value", "  [ SPEED ]  \n\t PlaySpeed:  =  5 \t\n", "SPEED", "PlaySpeed:", "5"},
        {"CR LF line ends", "[SPEED]\r\nPlaySpeed:=5\r\n", "SPEED", "PlaySpeed:", "5"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[SPEED]\nPlaySpeed:=5\n", "SPEED", "PlaySpeed:", "5"},
        {"UTF-16 is not read", "\xFF\xFE[\0S\0]\0\n\0"s, "S", "K", none},
        {"duplicate key", "[SPEED]\nPlaySpeed:=3\nPlaySpeed:=9\n", "SPEED", "PlaySpeed:", "3"},
        {"duplicate section", "[SPEED]\nPlaySpeed:=3\n[SPEED]\nPlaySpeed:=9\n", "SPEED", "PlaySpeed:", "3"},
        {"a second section of the name is never read", "[SPEED]\nx=1\n[speed]\nPlaySpeed:=9\n", "SPEED", "PlaySpeed:",
         none},
        {"key of another section", "[GENERAL]\nPlaySpeed:=5\n[SPEED]\n", "SPEED", "PlaySpeed:", none},
        {"key before any section", "PlaySpeed:=5\n[SPEED]\n", "SPEED", "PlaySpeed:", none},
        {"missing section", "[GENERAL]\nAlwaysHint:=0\n", "SPEED", "PlaySpeed:", none},
        {"line without '='", "[SPEED]\nPlaySpeed:\nPlaySpeed:=4\n", "SPEED", "PlaySpeed:", "4"},
        {"comment", "[SPEED]\n; PlaySpeed:=1\nPlaySpeed:=4\n", "SPEED", "PlaySpeed:", "4"},
        {"header with a comment after it", "[SPEED] ; pace\nPlaySpeed:=4\n", "SPEED", "PlaySpeed:", "4"},
        {"unclosed bracket opens no section", "[SPEED]\n[GENERAL\nPlaySpeed:=4\n", "SPEED", "PlaySpeed:", "4"},
        {"quoted value", "[SOUND]\nSoundFile:=\"my sound.wav\"\n", "SOUND", "SoundFile:", "my sound.wav"},
        {"single quotes", "[SOUND]\nSoundFile:='a.wav'\n", "SOUND", "SoundFile:", "a.wav"},
        {"unmatched quote stays", "[SOUND]\nSoundFile:=\"a.wav\n", "SOUND", "SoundFile:", "\"a.wav"},
        {"empty value", "[SOUND]\nSoundFile:=\n", "SOUND", "SoundFile:", ""},
        {"'=' in the value", "[S]\nK=a=b\n", "S", "K", "a=b"},
        {"binary", "\0\xFF\x01[SPEED\0]\nPlaySpeed:=5\n\x80"s, "SPEED", "PlaySpeed:", none},
        {"empty text", "", "SPEED", "PlaySpeed:", none},
    };
    for (const ReadCase& c : cases) EXPECT_EQ(IniText(c.text).value(c.section, c.key), c.expected) << c.what;
}

struct EditCase {
    const char* what;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

TEST(IniText, AnEditChangesOnlyItsOwnLineOrAddsOne) {
    const std::string n(NativeLineEnd);
    const std::vector<EditCase> cases = {
        {"value replaced, the rest kept", "; mine\n[SPEED]\nPlaySpeed:=5\n[Other]\nx=1\n", "SPEED", "PlaySpeed:", "7",
         "; mine\n[SPEED]\nPlaySpeed:=7\n[Other]\nx=1\n"},
        {"key spelling and CR LF kept", "[speed]\r\nplayspeed: = 5  \r\n", "SPEED", "PlaySpeed:", "7",
         "[speed]\r\nplayspeed: =7\r\n"},
        {"key added after the section's last line", "[SPEED]\nA=1\n; pace\n\n[X]\n", "SPEED", "PlaySpeed:", "7",
         "[SPEED]\nA=1\n; pace\nPlaySpeed:=7\n\n[X]\n"},
        {"key added after a last line without line end", "[SPEED]\r\nA=1", "SPEED", "PlaySpeed:", "7",
         "[SPEED]\r\nA=1\r\nPlaySpeed:=7\r\n"},
        {"key added to a lone header", "[SPEED]", "SPEED", "PlaySpeed:", "7", "[SPEED]" + n + "PlaySpeed:=7" + n},
        {"section added with the text's line end", "[X]\r\ny=2\r\n", "SPEED", "PlaySpeed:", "7",
         "[X]\r\ny=2\r\n[SPEED]\r\nPlaySpeed:=7\r\n"},
        {"section added after a last line without line end", "[X]\ny=2", "SPEED", "PlaySpeed:", "7",
         "[X]\ny=2\n[SPEED]\nPlaySpeed:=7\n"},
        {"new text", "", "SPEED", "PlaySpeed:", "7", "[SPEED]" + n + "PlaySpeed:=7" + n},
        {"byte-order mark kept", "\xEF\xBB\xBF[SPEED]\nPlaySpeed:=5\n", "SPEED", "PlaySpeed:", "7",
         "\xEF\xBB\xBF[SPEED]\nPlaySpeed:=7\n"},
        {"first of duplicate keys", "[SPEED]\nPlaySpeed:=3\nPlaySpeed:=9\n", "SPEED", "PlaySpeed:", "7",
         "[SPEED]\nPlaySpeed:=7\nPlaySpeed:=9\n"},
        {"first of duplicate sections", "[SPEED]\na=1\n[SPEED]\nPlaySpeed:=9\n", "SPEED", "PlaySpeed:", "7",
         "[SPEED]\na=1\nPlaySpeed:=7\n[SPEED]\nPlaySpeed:=9\n"},
        {"key without colon left alone", "[SPEED]\nPlaySpeed=5\n", "SPEED", "PlaySpeed:", "7",
         "[SPEED]\nPlaySpeed=5\nPlaySpeed:=7\n"},
        {"mixed line ends: the first one for new lines", "[SPEED]\r\nA=1\nB=2\n", "SPEED", "PlaySpeed:", "7",
         "[SPEED]\r\nA=1\nB=2\nPlaySpeed:=7\r\n"},
        {"binary content kept", "\0\xFF\x01 junk"s, "SPEED", "PlaySpeed:", "7",
         "\0\xFF\x01 junk"s + n + "[SPEED]" + n + "PlaySpeed:=7" + n},
        {"empty value", "[SOUND]\nSoundFile:=a.wav\n", "SOUND", "SoundFile:", "", "[SOUND]\nSoundFile:=\n"},
        {"negative integer", "", "AUTO-PLAY", "PlayTime:", "-1", "[AUTO-PLAY]" + n + "PlayTime:=-1" + n},
    };
    for (const EditCase& c : cases) {
        IniText ini(c.before);
        ASSERT_TRUE(ini.setValue(c.section, c.key, c.value)) << c.what;
        EXPECT_EQ(ini.bytes(), c.after) << c.what;
        EXPECT_EQ(ini.value(c.section, c.key), c.value) << c.what;
    }
}

TEST(IniText, RefusesWhatCannotBeOneLineAndLeavesTheTextAlone) {
    const std::string text = "[SOUND]\nSoundFile:=a.wav\n";
    struct Refused {
        const char* what;
        std::string section, key, value;
    };
    const Refused cases[] = {
        {"line break in the value", "SOUND", "SoundFile:", "a.wav\n[SPEED]\nPlaySpeed:=1"},
        {"carriage return in the value", "SOUND", "SoundFile:", "a\r.wav"},
        {"NUL in the value", "SOUND", "SoundFile:", "a\0.wav"s},
        {"'=' in the key", "SOUND", "Sound=File:", "a"},
        {"empty key", "SOUND", " ", "a"},
        {"key that opens a section", "SOUND", "[X]", "a"},
        {"']' in the section", "SO]UND", "SoundFile:", "a"},
        {"line break in the section", "SOUND\n", "SoundFile:", "a"},
    };
    for (const Refused& c : cases) {
        IniText ini(text);
        EXPECT_FALSE(ini.setValue(c.section, c.key, c.value)) << c.what;
        EXPECT_EQ(ini.bytes(), text) << c.what;
    }

    const std::string utf16 = "\xFF\xFE[\0S\0]\0\r\0\n\0"s;
    IniText wide(utf16);
    EXPECT_FALSE(wide.readable());
    EXPECT_FALSE(wide.setValue("S", "K", "1"));
    EXPECT_EQ(wide.bytes(), utf16);
}

}  // namespace
}  // namespace zandrel
