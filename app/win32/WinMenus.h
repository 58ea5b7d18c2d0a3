// The main dialog's menus built from app/MenuTable.h, so that the Windows and the
// Linux program show the same items with the same commands.
#pragma once

#include <windows.h>

#include <span>

#include "app/MenuTable.h"

namespace zandrel {

// Menu 129: the menu bar with its three columns. Null when the system refuses.
HMENU BuildMenuBar(std::span<const MenuColumn> columns);
// A popup menu of the entries (the first submenu of menu 137). Null when refused.
HMENU BuildPopupMenu(std::span<const MenuEntry> entries);

}  // namespace zandrel
