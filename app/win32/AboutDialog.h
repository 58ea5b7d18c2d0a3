// The about dialog "About Zandrel" (template 100) on Windows: the product, the maker's
// notice, two blue lines ("Instructions" under "Website", the contact line under
// "Contact") and two notices in a small font. A click on a line ends the dialog with it.
#pragma once

#include <windows.h>

#include <string>

#include "app/DialogWindow.h"

namespace zandrel {

// Runs the dialog modally over `owner`; which line ended it.
AboutLink RunAboutDialog(HINSTANCE module, HWND owner, const std::string& contactLine);

}  // namespace zandrel
