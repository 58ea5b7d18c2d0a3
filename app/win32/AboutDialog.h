// The about dialog "About Zandrel" (template 100) on Windows: the product, the maker's
// notice, two blue lines that open the maker's website and support page, and two
// notices in a small font.
#pragma once

#include <windows.h>

namespace zandrel {

// Runs the dialog modally over `owner`.
void RunAboutDialog(HINSTANCE module, HWND owner);

}  // namespace zandrel
