// The text of an initialisation file, read and edited in place.
//
// The format is the one the Windows profile functions read: a line "[name]" opens a
// section, a line "key=value" inside a section sets a key. Section and key names are
// compared without regard to case (ASCII letters) and without the blanks (spaces,
// tabs, stray carriage returns) around them; everything up to the first '=' is the
// key, so "PlaySpeed:=2" sets the key "PlaySpeed:" and "PlaySpeed=2" another one. A
// value loses the blanks around it and one pair of matching quotes ('"' or '\'')
// around the whole of it. Lines end with LF or CR LF; a UTF-8 byte-order mark before
// the first line is passed over.
//
// When a section name or a key occurs more than once, the first occurrence is the one
// read and written: keys of a second section of the same name are never seen. Lines
// before the first section, lines without '=', comments and anything else that is not
// a key of the section asked for are never interpreted, and an edit changes nothing but
// the one value (or adds one line, or one section at the end): every other byte stays
// as it was, line ends included.
//
// A text in UTF-16 (it starts with a UTF-16 byte-order mark) is not read: it holds no
// keys here and refuses edits, so that nothing ever writes 8-bit lines into it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

// The line end of a new file: the system's own.
#ifdef _WIN32
inline constexpr std::string_view NativeLineEnd = "\r\n";
#else
inline constexpr std::string_view NativeLineEnd = "\n";
#endif

class IniText {
public:
    explicit IniText(std::string bytes = {}) : bytes_(std::move(bytes)) {}

    const std::string& bytes() const { return bytes_; }

    // The value of `key` in the first section named `section`; nothing when the
    // section or the key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Sets the value of `key` in the first section named `section`. An existing key
    // keeps its line, with the text after its '=' replaced by `value`; a missing key is
    // added after the last non-blank line of the section; a missing section is added at
    // the end of the text with the key. New lines end as the text's first line does
    // (NativeLineEnd when the text has no line end). False, and the text unchanged, when
    // the text is UTF-16 or the section, key or value cannot be written as one line
    // (a line break or a NUL in any of them, an empty key, a '=' in the key, a ']' in
    // the section).
    bool setValue(std::string_view section, std::string_view key, std::string_view value);

    // False for a text in UTF-16.
    bool readable() const;

    // The line end that new lines get.
    std::string_view lineEnd() const;

private:
    std::string bytes_;
};

}  // namespace zandrel
