// Opening files by name in a way that works for every folder name on every system.
//
// The program's narrow path strings are UTF-8. On Windows the C library reads a narrow
// name in the ANSI code page instead, so fopen fails for a folder such as the user's
// temporary folder when its name has characters outside that code page; there the
// file is opened by its wide-character name.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace zandrel::platform {

// fopen with the same modes; null when the file cannot be opened.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// The path named by a UTF-8 string; empty when the string is not valid UTF-8 where
// the system needs it to be. Not std::filesystem::path(std::string), which reads the
// string in the ANSI code page on Windows.
std::filesystem::path Utf8Path(std::string_view utf8);
// The path as UTF-8 text; the inverse of Utf8Path.
std::string Utf8String(const std::filesystem::path& path);

}  // namespace zandrel::platform
