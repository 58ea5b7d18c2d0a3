/*
 * Builds Win32 menus from the shared menu tables; when any append fails, each builder destroys
 * what it made and returns null, so a caller gets a whole menu or nothing.
 */
#include "app/win32/WinMenus.h"

namespace zandrel {

HMENU BuildPopupMenu(std::span<const MenuEntry> entries) {
    HMENU popup = CreatePopupMenu();
    if (!popup) return nullptr;
    for (const MenuEntry& e : entries) {
        // An entry with null text becomes a separator.
        const BOOL added = e.text ? AppendMenuA(popup, MF_STRING, UINT_PTR(e.command), e.text)
                                  : AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
        if (!added) {
            DestroyMenu(popup);
            return nullptr;
        }
    }
    return popup;
}

HMENU BuildMenuBar(std::span<const MenuColumn> columns) {
    HMENU bar = CreateMenu();
    if (!bar) return nullptr;
    for (const MenuColumn& column : columns) {
        HMENU popup = BuildPopupMenu(column.entries);
        // A column the bar took is destroyed with the bar.
        if (!popup || !AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), column.title)) {
            // A popup the bar refused is still owned here, so it is destroyed separately.
            if (popup) DestroyMenu(popup);
            DestroyMenu(bar);
            return nullptr;
        }
    }
    return bar;
}

}  // namespace zandrel
