// SettingsFile: the settings file, read and written key by key.
//
// Every call reads the file afresh, and every write replaces the whole file at once
// (ReplaceFileContent), so that the user's other sections, keys, comments and line
// ends stay as they were byte for byte and a failed write leaves the old file. A
// missing file reads as one without keys; the first write creates it.
//
// A file longer than SettingsFileCap (1 MiB) is no settings file this program wrote:
// its complete lines within the first MiB are read, and writes to it fail (the file is
// left untouched) rather than drop what lies past the cap. A file that exists but
// cannot be read is read as empty and never written over either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zandrel {

inline constexpr size_t SettingsFileCap = size_t(1) << 20;
// The longest text readString returns; a longer value is cut there.
inline constexpr size_t SettingsTextMax = 32766;

class SettingsFile {
public:
    // The program's settings file, "Korvath.ini" (SettingsFilePath).
    SettingsFile();
    explicit SettingsFile(std::filesystem::path file) : path_(std::move(file)) {}

    const std::filesystem::path& path() const { return path_; }

    // The key's value read as ParseProfileInt reads it; `missing` when the file, the
    // section or the key is missing or the value is blank.
    int32_t readInt(std::string_view section, std::string_view key, int32_t missing) const;
    // The key's text up to a NUL, if it holds one, and at most SettingsTextMax bytes
    // (an empty value gives an empty text); `missing` when the file, the section or the
    // key is missing.
    std::string readString(std::string_view section, std::string_view key, std::string_view missing) const;

    // Writes the value as "%d". False when the file was not written.
    bool writeInt(std::string_view section, std::string_view key, int32_t value);
    // Writes the text. False when the file was not written (also for a text with a line
    // break, which cannot be one value).
    bool writeString(std::string_view section, std::string_view key, std::string_view text);

private:
    std::filesystem::path path_;
};

}  // namespace zandrel
