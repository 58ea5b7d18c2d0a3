// The desktop shell on Windows: web pages opened by the shell's "open" verb, wave
// files played without waiting, the notification-area icon, and the maker's support
// services as pages of its website (the closed support library is not part of this
// program).
#pragma once

#include <windows.h>

#include "platform/Shell.h"
#include "platform/SupportLibrary.h"

namespace zandrel {

class Win32Shell final : public platform::Shell, public platform::SupportLibrary {
public:
    // Icons named by a notification icon come from this module's resources.
    explicit Win32Shell(HINSTANCE module) : module_(module) {}

    // Web addresses only (http and https): anything else could start a program.
    bool openDocument(const std::string& verb, const std::string& target) override;
    bool playSoundAsync(const std::string& path) override;
    bool addNotifyIcon(const platform::NotifyIcon& icon) override;
    bool removeNotifyIcon(const platform::NotifyIcon& icon) override;

    void BugReport(const std::string& source, platform::WindowHandle window) override;
    void RequestAFeature() override;
    void HelpFile() override;
    void Forum() override;

private:
    HINSTANCE module_;
};

}  // namespace zandrel
