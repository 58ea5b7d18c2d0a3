// The program's UTF-8 texts in the wide-character calls of Windows, which show and
// take every character (the narrow calls read the ANSI code page).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace zandrel {

// Invalid UTF-8 sequences become the replacement character.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// A window's text as UTF-8, and back.
std::string WindowTextUtf8(HWND window);
void SetWindowTextUtf8(HWND window, std::string_view text);

}  // namespace zandrel
