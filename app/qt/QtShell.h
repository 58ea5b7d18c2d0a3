// The desktop shell on Linux through Qt: web pages opened by the desktop's default
// browser, wave files played by an external player, the notification-area icon as a
// system tray icon, and the support services: the bug-report form of our own, the
// others as pages of the maker's website.
#pragma once

#include <functional>
#include <memory>

#include "app/BugReport.h"
#include "app/DialogIds.h"
#include "platform/Shell.h"
#include "platform/SupportLibrary.h"

class QSystemTrayIcon;
class QIcon;

namespace zandrel {

class BugReportDialog;

class QtShell final : public platform::Shell, public platform::SupportLibrary {
public:
    // What the player did to the icon, with the icon's id.
    using TrayHandler = std::function<void(uint32_t iconId, TrayEvent event)>;

    explicit QtShell(const QIcon& icon);
    ~QtShell() override;

    void setTrayHandler(TrayHandler handler) { trayHandler_ = std::move(handler); }
    // What a bug report attaches as the reading of the game (JSON); "{}" without one.
    void setReadingSource(std::function<LastReading()> source) { readingSource_ = std::move(source); }
    // Told the bug-report form's window each time it comes up.
    void setBugReportShown(std::function<void(platform::WindowHandle)> shown) { bugReportShown_ = std::move(shown); }
    // The bug-report form, once the player asked for one.
    BugReportDialog* bugReportForm() const { return bugReport_.get(); }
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
    std::function<LastReading()> readingSource_;
    std::function<void(platform::WindowHandle)> bugReportShown_;
    std::unique_ptr<BugReportDialog> bugReport_;
};

}  // namespace zandrel
