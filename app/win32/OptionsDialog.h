// The options dialog "Program options" (template 130) on Windows: its controls kept
// in step with the portable options model; OK writes the settings.
#pragma once

#include <windows.h>

#include "settings/Settings.h"

namespace zandrel {

// Runs the dialog modally over `owner`, showing `current`; true when it ended with OK
// and the settings were written.
bool RunOptionsDialog(HINSTANCE module, HWND owner, const Settings& current);

}  // namespace zandrel
