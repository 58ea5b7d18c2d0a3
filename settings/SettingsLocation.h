// Where the settings file "Korvath.ini" lives.
//
// Beside the executable, as long as the program may write there. An installed program
// usually may not (a system folder on Linux, the programs folder on Windows); its
// settings then live in the user's configuration folder: $XDG_CONFIG_HOME/zandrel, or
// ~/.config/zandrel when that variable is unset or not an absolute path, and
// %APPDATA%\zandrel on Windows. With neither folder known, the file stays beside the
// executable: reads take what is there, and writes fail and say so.
#pragma once

#include <filesystem>
#include <string>

namespace zandrel {

inline constexpr const char* SettingsFileName = "Korvath.ini";
inline constexpr const char* SettingsFolderName = "zandrel";

// What the choice depends on, gathered from the running system by SettingsFilePath.
struct SettingsPlaces {
    std::filesystem::path executableFolder;  // empty when unknown
    bool executableFolderWritable = false;
    bool windows = false;
    // Environment variables (UTF-8), empty when unset.
    std::string xdgConfigHome;
    std::string home;
    std::string appData;
};

// The settings file for those places.
std::filesystem::path ChooseSettingsFile(const SettingsPlaces& places);

// The settings file of the running program: ChooseSettingsFile with the executable's
// folder (ExecutablePath), whether a file can be created in it, and the environment.
std::filesystem::path SettingsFilePath();

// Whether a new file can be created in the folder (tried with a new file of an
// unguessable name, created exclusively and removed again).
bool FolderIsWritable(const std::filesystem::path& folder);

}  // namespace zandrel
