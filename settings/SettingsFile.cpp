/*
 * Each read or write of one key reads the whole file afresh, up to SettingsFileCap, into an
 * IniText. Reads accept a file cut at the cap. Writes accept only a fully read or missing file,
 * change one value and replace the file with the edited bytes.
 */
#include "settings/SettingsFile.h"

#include <algorithm>
#include <optional>

#include "settings/AtomicFile.h"
#include "settings/IniText.h"
#include "settings/ProfileInt.h"
#include "settings/SettingsLocation.h"

namespace zandrel {

namespace {

std::optional<std::string> ReadValue(const std::filesystem::path& path, std::string_view section, std::string_view key) {
    CappedRead read = ReadFileCapped(path, SettingsFileCap);
    // Any other status, such as a file that cannot be read, reads as if the key were missing.
    if (read.status != CappedRead::Status::Read && read.status != CappedRead::Status::TooLong) return std::nullopt;
    return IniText(std::move(read.bytes)).value(section, key);
}

}  // namespace

SettingsFile::SettingsFile() : path_(SettingsFilePath()) {}

int32_t SettingsFile::readInt(std::string_view section, std::string_view key, int32_t missing) const {
    const std::optional<std::string> value = ReadValue(path_, section, key);
    return value ? ParseProfileInt(*value, missing) : missing;
}

std::string SettingsFile::readString(std::string_view section, std::string_view key, std::string_view missing) const {
    std::optional<std::string> value = ReadValue(path_, section, key);
    if (!value) return std::string(missing);
    // A NUL ends the text, as it would for every system call the text goes to.
    value->resize(std::min({value->find('\0'), value->size(), SettingsTextMax}));
    return std::move(*value);
}

bool SettingsFile::writeInt(std::string_view section, std::string_view key, int32_t value) {
    return writeString(section, key, std::to_string(value));
}

bool SettingsFile::writeString(std::string_view section, std::string_view key, std::string_view text) {
    CappedRead read = ReadFileCapped(path_, SettingsFileCap);
    // TooLong is refused here: writing back the capped bytes would drop everything past the cap.
    if (read.status != CappedRead::Status::Read && read.status != CappedRead::Status::Missing) return false;
    IniText ini(std::move(read.bytes));
    if (!ini.setValue(section, key, text)) return false;
    return ReplaceFileContent(path_, ini.bytes());
}

}  // namespace zandrel
