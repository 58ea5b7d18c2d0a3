// ResolveSoundPath: where the sound file named in the settings is.
//
// A name with a drive ("D:\sounds\a.wav", a letter and a colon) is used as it is, and so
// is a network name ("\\server\share\a.wav") and, on Linux, a name from the root
// ("/usr/share/sounds/a.wav"). Any other name is taken relative to the executable's
// folder, "/" and "\" both separating folders as on Windows: with the executable
// C:\Games\Tools\zandrel.exe, "Korvath.wav" is C:\Games\Tools\Korvath.wav and
// "sounds\Korvath.wav" C:\Games\Tools\sounds\Korvath.wav; a name that starts with one
// separator ("\sounds\a.wav") is relative to that folder too. On Linux the result
// separates with "/" only. When the executable's folder is unknown (no separator in
// its path), the name is returned as it is: relative to the current folder.
#pragma once

#include <string>
#include <string_view>

namespace zandrel {

enum class PathStyle { Windows, Posix };

#ifdef _WIN32
inline constexpr PathStyle NativePathStyle = PathStyle::Windows;
#else
inline constexpr PathStyle NativePathStyle = PathStyle::Posix;
#endif

// The sound file `file` (UTF-8) for the executable at `executablePath` (UTF-8).
std::string ResolveSoundPath(std::string_view file, std::string_view executablePath, PathStyle style);

// For the running program (ExecutablePath), in the system's style.
std::string ResolveSoundPath(std::string_view file);

}  // namespace zandrel
