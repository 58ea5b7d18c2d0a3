#include "settings/SettingsLocation.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "imaging/ExecutablePath.h"
#include "platform/FileCreate.h"
#include "platform/FileOpen.h"

namespace zandrel {

namespace {

namespace fs = std::filesystem;

// An environment variable as UTF-8; empty when unset. Windows keeps the environment in
// UTF-16, and its narrow copy is in the ANSI code page, so it is read wide there.
std::string EnvironmentVariable(const char* name) {
#ifdef _WIN32
    const std::wstring wideName(name, name + std::char_traits<char>::length(name));
    const wchar_t* value = _wgetenv(wideName.c_str());
    return value ? platform::Utf8String(fs::path(value)) : std::string();
#else
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
#endif
}

}  // namespace

fs::path ChooseSettingsFile(const SettingsPlaces& places) {
    const fs::path besideExecutable = places.executableFolder / SettingsFileName;
    if (places.executableFolderWritable && !places.executableFolder.empty()) return besideExecutable;

    fs::path configFolder;
    if (places.windows) {
        configFolder = platform::Utf8Path(places.appData);
    } else {
        // Absolute as the systems that set it read it, whichever system runs this.
        if (places.xdgConfigHome.starts_with('/'))
            configFolder = platform::Utf8Path(places.xdgConfigHome);
        else if (!places.home.empty())
            configFolder = platform::Utf8Path(places.home) / ".config";
    }
    if (configFolder.empty()) return besideExecutable;
    return configFolder / SettingsFolderName / SettingsFileName;
}

bool FolderIsWritable(const fs::path& folder) {
    if (folder.empty()) return false;
    // A new file of a name nobody can guess, made only if nothing has that name: in a
    // folder other users can write, a file or link planted there is never opened.
    const fs::path probe = folder / (".zandrel-write-test." + platform::UnguessableName() + ".tmp");
    platform::CreatedFile created = platform::CreateNewFile(probe, platform::FileAccess::OwnerOnly);
    if (!created.stream) return false;
    created.stream.reset();
    std::error_code ec;
    fs::remove(probe, ec);
    return true;
}

fs::path SettingsFilePath() {
    SettingsPlaces places;
    places.executableFolder = ExecutablePath().parent_path();
    places.executableFolderWritable = FolderIsWritable(places.executableFolder);
#ifdef _WIN32
    places.windows = true;
#endif
    places.xdgConfigHome = EnvironmentVariable("XDG_CONFIG_HOME");
    places.home = EnvironmentVariable("HOME");
    places.appData = EnvironmentVariable("APPDATA");
    return ChooseSettingsFile(places);
}

}  // namespace zandrel
