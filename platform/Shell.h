// The desktop shell's services the main dialog asks for: opening a web page in the
// default browser, playing a wave file without waiting for it, and the icon in the
// notification area. None of them reports back beyond success.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Desktop.h"

namespace zandrel::platform {

// The notification-area icon: whose it is, its id among the owner's icons, the
// message its mouse events arrive with, its icon resource and its tip.
struct NotifyIcon {
    WindowHandle owner = 0;
    uint32_t id = 0;
    uint32_t callbackMessage = 0;
    int32_t iconResource = 0;
    std::string tip;
    friend bool operator==(const NotifyIcon&, const NotifyIcon&) = default;
};

class Shell {
public:
    virtual ~Shell() = default;
    // Hands the target (a web address) to the shell with the verb ("open"), shown
    // normally; returns at once.
    virtual bool openDocument(const std::string& verb, const std::string& target) = 0;
    // Starts playing the wave file and returns; false when it cannot be played.
    virtual bool playSoundAsync(const std::string& path) = 0;
    virtual bool addNotifyIcon(const NotifyIcon& icon) = 0;
    virtual bool removeNotifyIcon(const NotifyIcon& icon) = 0;
};

// The shell the program uses. Until one is set, one that does nothing and fails.
Shell& CurrentShell();
void SetCurrentShell(Shell* shell);

}  // namespace zandrel::platform
