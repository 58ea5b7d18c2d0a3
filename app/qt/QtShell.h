// The desktop shell on Linux through Qt: the game site's pages and the installed
// instructions opened by the desktop's default browser, wave files played by an
// external player, the notification-area icon as a system tray icon, and the program's
// bug-report form.
#pragma once

#include <functional>
#include <memory>

#include "app/BugReport.h"
#include "app/DialogIds.h"
#include "platform/Shell.h"

class QSystemTrayIcon;
class QIcon;

namespace zandrel {

class BugReportDialog;

class QtShell final : public platform::Shell {
public:
    // What the player did to the icon, with the icon's id.
    using TrayHandler = std::function<void(uint32_t iconId, TrayEvent event)>;

    explicit QtShell(const QIcon& icon);
    ~QtShell() override;

    void setTrayHandler(TrayHandler handler) { trayHandler_ = std::move(handler); }
    // The installed instructions' file:// address, the one local page openDocument opens.
    void setLocalPage(std::string address) { localPage_ = std::move(address); }
    // What a bug report attaches as the reading of the game (JSON); "{}" without one.
    void setReadingSource(std::function<LastReading()> source) { readingSource_ = std::move(source); }
    // Told the bug-report form's window each time it comes up.
    void setBugReportShown(std::function<void(platform::WindowHandle)> shown) { bugReportShown_ = std::move(shown); }
    // The bug-report form, once the player asked for one.
    BugReportDialog* bugReportForm() const { return bugReport_.get(); }
    // Whether the desktop shows tray icons at all: without one, a hidden dialog could
    // never be restored.
    static bool trayAvailable();

    // Only what MayOpen allows (app/Links.h), with the verb "open".
    bool openDocument(const std::string& verb, const std::string& target) override;
    bool playSoundAsync(const std::string& path) override;
    bool addNotifyIcon(const platform::NotifyIcon& icon) override;
    bool removeNotifyIcon(const platform::NotifyIcon& icon) override;

    // Brings up the bug-report form (one for the program) with what the last monitoring
    // pass captured, asked for from `source`; it mails to `mailbox` (none when empty).
    void openBugReportForm(const std::string& source, const std::string& mailbox);

private:
    std::unique_ptr<QSystemTrayIcon> tray_;
    TrayHandler trayHandler_;
    std::string localPage_;
    std::function<LastReading()> readingSource_;
    std::function<void(platform::WindowHandle)> bugReportShown_;
    std::unique_ptr<BugReportDialog> bugReport_;
};

}  // namespace zandrel
