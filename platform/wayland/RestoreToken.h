// The screen-cast portal's restore token kept in a file (beside the settings file), so
// that the player is asked for the monitor once, not at every start.
#pragma once

#include <filesystem>
#include <string>

namespace zandrel::platform {

// The file's first line when it holds a plausible token; empty otherwise.
std::string ReadRestoreToken(const std::filesystem::path& file);
// Replaces the file's content with the token; false when it cannot be written. An
// empty token removes the file.
bool WriteRestoreToken(const std::filesystem::path& file, const std::string& token);

}  // namespace zandrel::platform
