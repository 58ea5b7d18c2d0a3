/*
 * Tests IniText, which is built from raw file bytes. value(section, key) gives an optional value,
 * setValue edits the text and reports success, bytes() gives the edited text back, and readable()
 * is false for text it will not touch. Table-driven cases fix the read rules, the exact bytes an
 * edit produces, and the edits that are refused. A seeded random test then checks across thousands
 * of generated texts that one edit leaves every other key's reading unchanged.
 */
#include "settings/IniText.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace zandrel {
namespace {

using namespace std::string_literals;

// An expected value of nullopt means the key must not be found at all, which is different from an
// empty value.
struct ReadCase {
    const char* what;
    std::string text;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
};

// Section and key names match without regard to case or surrounding blanks, but the key must match
// whole, so a trailing colon counts. Only the first section of a name is searched, even when it
// lacks the key, and only the first matching key in it. The value is split at the first '=',
// trimmed, and loses one pair of matching outer quotes.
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
        {"a last line's stray CR", "[SOUND]\nSoundFile:=a.wav\r", "SOUND", "SoundFile:", "a.wav"},
    };
    // Each case parses its own fresh text, so no case depends on another.
    for (const ReadCase& c : cases) EXPECT_EQ(IniText(c.text).value(c.section, c.key), c.expected) << c.what;
}

// after holds the complete expected bytes, so any change outside the edited line fails the
// comparison.
struct EditCase {
    const char* what;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

// A found key keeps its own spelling and the blanks before '=', and only its value is rewritten,
// trailing blanks dropped: "playspeed: = 5  " becomes "playspeed: =7". A missing key goes after
// the section's last non-blank line, a comment included. A missing section is appended at the end.
// New lines use the text's first line end.
TEST(IniText, AnEditChangesOnlyItsOwnLineOrAddsOne) {
    // For texts with no line end of their own, such as an empty text or a lone header, new lines
    // end with NativeLineEnd.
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
        // Reading back after the edit shows that the written line parses to exactly the value that
        // was set.
        EXPECT_EQ(ini.value(c.section, c.key), c.value) << c.what;
    }
}

// Anything that would split the line or change how it parses is refused: CR, LF or NUL in the
// value, '=' in the key, a blank key, a key that starts with '[', and ']' or a line break in the
// section. The text must stay byte for byte as it was.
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

    // A UTF-16 text is marked not readable, and setValue refuses it instead of inserting
    // single-byte lines into it.
    const std::string utf16 = "\xFF\xFE[\0S\0]\0\r\0\n\0"s;
    IniText wide(utf16);
    EXPECT_FALSE(wide.readable());
    EXPECT_FALSE(wide.setValue("S", "K", "1"));
    EXPECT_EQ(wide.bytes(), utf16);
}

// Texts made of the lines a hand-edited file holds, in random order: an edit of one
// key never changes what any other key reads.
TEST(IniText, AnEditNeverChangesWhatAnyOtherKeyReads) {
    // A fixed seed makes the same 3000 texts on every run, so a failure can be reproduced.
    std::mt19937 random(20261213);
    const auto pick = [&](const auto& options) { return options[random() % std::size(options)]; };
    // The spellings differ in case and blanks, so one section or key can appear several times in
    // different forms, which gives duplicate headers and keys.
    const std::string_view headerNames[] = {"SPEED", "speed", " Speed ", "GENERAL", "X", "SOUND"};
    const std::string_view keyTexts[] = {"PlaySpeed:", "playspeed: ", "PlaySpeed", "AlwaysHint:", "Other", " SOUNDFILE:"};
    const std::string_view otherLines[] = {"; comment", "", "   ", "no equals sign", "=nameless", "[unclosed"};
    const std::string_view lineEnds[] = {"\n", "\r\n"};
    // Distinct without regard to case and blanks.
    const std::string_view sections[] = {"SPEED", "GENERAL", "X", "SOUND", "NEW"};
    const std::string_view keys[] = {"PlaySpeed:", "PlaySpeed", "AlwaysHint:", "Other", "SoundFile:", "New:"};

    for (int round = 0; round < 3000; ++round) {
        // One text in four starts with the byte-order mark.
        std::string text = random() % 4 == 0 ? "\xEF\xBB\xBF" : "";
        const std::string_view lineEnd = pick(lineEnds);
        // From 0 to 13 lines; 0 gives the empty text.
        const int lines = int(random() % 14);
        for (int line = 0; line < lines; ++line) {
            switch (random() % 3) {
            case 0: text += "[" + std::string(pick(headerNames)) + "]"; break;
            case 1: text += std::string(pick(keyTexts)) + "=" + std::to_string(random() % 100); break;
            default: text += pick(otherLines); break;
            }
            // The last line gets a line end only half the time, and one line end in eight is
            // picked at random instead of the text's usual one, so line ends get mixed.
            if (line + 1 < lines || random() % 2) text += random() % 8 == 0 ? pick(lineEnds) : lineEnd;
        }

        IniText ini(text);
        // Holds 5 x 6 = 30 readings, in section-major order.
        std::vector<std::optional<std::string>> before;
        for (std::string_view section : sections)
            for (std::string_view key : keys) before.push_back(ini.value(section, key));

        const size_t editedSection = random() % std::size(sections);
        const size_t editedKey = random() % std::size(keys);
        const std::string value = std::to_string(100 + random() % 100);
        // Every generated text must accept the edit, and the text is printed when it does not.
        ASSERT_TRUE(ini.setValue(sections[editedSection], keys[editedKey], value)) << text;

        // probe walks the pairs in the same order as before was filled, so before[probe] is the
        // reading of the same pair.
        size_t probe = 0;
        for (size_t section = 0; section < std::size(sections); ++section)
            for (size_t key = 0; key < std::size(keys); ++key, ++probe) {
                const bool edited = section == editedSection && key == editedKey;
                // The edited pair must now read the new value; every other pair must read exactly
                // what it read before the edit.
                ASSERT_EQ(ini.value(sections[section], keys[key]), edited ? std::optional(value) : before[probe])
                    << "after setting " << sections[editedSection] << "/" << keys[editedKey] << " in\n"
                    << text << "\nto\n"
                    << ini.bytes();
            }
    }
}

}  // namespace
}  // namespace zandrel
