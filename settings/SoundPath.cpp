/*
 * Turns a sound file name from the settings into a path. Names with a drive, Windows network names
 * and Posix root names come back unchanged. Any other name is joined to the executable's folder.
 * That folder is cut at the executable path's last separator and given one separator style. Runs
 * of separators in it are then collapsed, keeping the leading pair of a network name. The
 * one-argument overload supplies the running executable's path and the native style.
 */
#include "settings/SoundPath.h"

#include <algorithm>

#include "imaging/ExecutablePath.h"
#include "platform/FileOpen.h"

namespace zandrel {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool HasDrive(std::string_view file) {
    // A letter and a colon is enough, with or without a separator after it. This check runs in
    // both styles, so on Posix "C:x.wav" is also returned unchanged.
    return file.size() >= 2 && file[1] == ':' && ((file[0] >= 'A' && file[0] <= 'Z') || (file[0] >= 'a' && file[0] <= 'z'));
}

// Every run of separators after the first `keep` characters made one separator.
std::string CollapseSeparators(std::string path, char separator, size_t keep) {
    std::string out = path.substr(0, std::min(keep, path.size()));
    for (size_t i = out.size(); i < path.size(); ++i) {
        if (path[i] == separator && !out.empty() && out.back() == separator && out.size() > keep) continue;
        out += path[i];
    }
    return out;
}

}  // namespace

std::string ResolveSoundPath(std::string_view file, std::string_view executablePath, PathStyle style) {
    const bool windows = style == PathStyle::Windows;
    if (HasDrive(file)) return std::string(file);
    if (windows && file.size() >= 2 && IsSeparator(file[0]) && IsSeparator(file[1])) return std::string(file);
    if (!windows && file.starts_with('/')) return std::string(file);

    // Posix looks only for '/', so a backslash in a Posix executable path counts as part of a
    // name.
    const size_t lastSeparator = windows ? executablePath.find_last_of("/\\") : executablePath.rfind('/');
    if (lastSeparator == std::string_view::npos) return std::string(file);

    // The folder with one separator at its end and no doubled ones (but the two of a
    // network name's start on Windows).
    const char separator = windows ? '\\' : '/';
    std::string base(executablePath.substr(0, lastSeparator));
    if (windows) std::replace(base.begin(), base.end(), '/', '\\');
    base += separator;
    const bool network = windows && base.starts_with("\\\\");
    base = CollapseSeparators(std::move(base), separator, network ? 2 : 0);

    std::string relative(file);
    // Leading separators are skipped so that a name like "\sounds\a.wav" is joined below the
    // folder. Example on Posix with executable "/opt/z/zandrel" and file "sounds\a.wav": base is
    // "/opt/z/", so the result is "/opt/z/sounds/a.wav".
    if (!windows) std::replace(relative.begin(), relative.end(), '\\', '/');
    size_t skip = 0;
    while (skip < relative.size() && IsSeparator(relative[skip])) ++skip;
    return base + relative.substr(skip);
}

std::string ResolveSoundPath(std::string_view file) {
    return ResolveSoundPath(file, platform::Utf8String(ExecutablePath()), NativePathStyle);
}

}  // namespace zandrel
