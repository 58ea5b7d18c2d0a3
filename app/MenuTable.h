// The items of the main dialog's menu bar (menu 129) and of the notification-area
// menu (137) as data, so that every front end builds the same menus.
#pragma once

#include <cstdint>
#include <span>

#include "app/DialogIds.h"

namespace zandrel {

// One menu entry: a separator when `text` is null.
struct MenuEntry {
    const char* text;
    int32_t command;
};
constexpr MenuEntry MenuSeparator{nullptr, 0};

struct MenuColumn {
    const char* title;
    std::span<const MenuEntry> entries;
};

inline constexpr MenuEntry OptionsMenu[] = {
    {"Program options", command::ProgramOptions},
    MenuSeparator,
    {"Request a feature", command::RequestAFeature},
};
inline constexpr MenuEntry RoomsMenu[] = {
    {"Pogo", command::RoomsPogo},
};
inline constexpr MenuEntry HelpMenu[] = {
    {"About Zandrel", command::AboutZandrel},
    MenuSeparator,
    {"Website", command::Website},
    {"Instructions", command::Instructions},
    MenuSeparator,
    {"&Submit a bug report", command::SubmitBugReport},
};

// Menu 129, left to right.
inline constexpr MenuColumn MainMenuColumns[] = {
    {"Options", OptionsMenu},
    {"Rooms", RoomsMenu},
    {"Help", HelpMenu},
};

// The first submenu of menu 137.
inline constexpr MenuEntry TrayMenuEntries[] = {
    {"Restore", command::Restore},
    MenuSeparator,
    {"Options", command::Options},
    MenuSeparator,
    {"Exit", command::AppExit},
};

}  // namespace zandrel
