// The desktop shell on Linux through Qt: web pages opened by the desktop's default
// browser, wave files played by an external player, the notification-area icon as a
// system tray icon, and the maker's support services as pages of its website.
#pragma once

#include <functional>
#include <memory>

#include "platform/Shell.h"
#include "platform/SupportLibrary.h"

class QSystemTrayIcon;
class QIcon;

namespace zandrel {

class QtShell final : public platform::Shell, public platform::SupportLibrary {
public:
    // Mouse events on the icon, as the notification callback reports them (icon id,
    // tray_event).
    using TrayHandler = std::function<void(uint32_t iconId, uint32_t event)>;

    explicit QtShell(const QIcon& icon);
    ~QtShell() override;

    void setTrayHandler(TrayHandler handler) { trayHandler_ = std::move(handler); }
    // Whether the desktop shows tray icons at all: without one, a hidden dialog could
    // never be restored.
    static bool trayAvailable();

    bool openDocument(const std::string& verb, const std::string& target) override;
    bool playSoundAsync(const std::string& path) override;
    bool addNotifyIcon(const platform::NotifyIcon& icon) override;
    bool removeNotifyIcon(const platform::NotifyIcon& icon) override;

    void BugReport(const std::string& source, platform::WindowHandle window) override;
    void RequestAFeature() override;
    void HelpFile() override;
    void Forum() override;

private:
    std::unique_ptr<QSystemTrayIcon> tray_;
    TrayHandler trayHandler_;
};

}  // namespace zandrel
