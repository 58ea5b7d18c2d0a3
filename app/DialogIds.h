// The main dialog's resources and commands: controls of dialog template 102, the
// items of menus 129 (the menu bar) and 137 (the notification-area menu), the
// notification icon and the shell texts.
#pragma once

#include <cstdint>

namespace zandrel {

namespace control {
constexpr int32_t AutoPlay = 1003;
constexpr int32_t ShowHint = 1004;
constexpr int32_t PlayHint = 1005;
constexpr int32_t Collapse = 1006;
constexpr int32_t HintDisplay = 1009;
}  // namespace control

namespace command {
// Menu 129.
constexpr int32_t ProgramOptions = 32771;   // "Options" / "Program options"
constexpr int32_t RequestAFeature = 32772;  // "Options" / "Request a feature"
constexpr int32_t AboutZandrel = 32774;     // "Help" / "About Zandrel"
constexpr int32_t Website = 32775;          // "Help" / "Website"
constexpr int32_t SubmitBugReport = 32777;  // "Help" / "&Submit a bug report"
constexpr int32_t RoomsPogo = 32778;        // "Rooms" / "Pogo"
constexpr int32_t Instructions = 32781;     // "Help" / "Instructions"
// Menu 137.
constexpr int32_t Restore = 32789;
constexpr int32_t Options = 32791;
constexpr int32_t AppExit = 57665;  // the framework's application-exit command
}  // namespace command

constexpr int32_t DialogTemplate = 102;
constexpr int32_t MainMenu = 129;
constexpr int32_t TrayMenu = 137;
constexpr int32_t MainIcon = 128;
// The skin bitmap (156) is the skinned dialog's: ui/UiArt.h.

constexpr const char* DialogCaption = "Zandrel 1.0 - Pogo version";
constexpr const char* CollapseCaption = "Collapse";
constexpr const char* ExpandCaption = "Expand";

// The notification-area icon.
constexpr uint32_t TrayIconId = 1;
constexpr uint32_t TrayCallbackMessage = 0x0400 + 25;  // the first user message + 25: 1049
constexpr const char* TrayTip = "Zandrel";

// What the player did to the notification icon, as the main dialog tells them apart.
enum class TrayEvent { Other, RightButtonDown, ContextMenu, LeftButtonDoubleClick };

}  // namespace zandrel
