// The desktop shell on Windows: the game site's pages and the installed instructions
// opened by the shell's "open" verb, wave files played without waiting, the
// notification-area icon, and the program's bug-report form.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "app/BugReport.h"
#include "platform/Shell.h"

namespace zandrel {

class BugReportForm;

class Win32Shell final : public platform::Shell {
public:
    // Icons named by a notification icon come from this module's resources.
    explicit Win32Shell(HINSTANCE module);
    ~Win32Shell() override;
    Win32Shell(const Win32Shell&) = delete;
    Win32Shell& operator=(const Win32Shell&) = delete;

    // The installed instructions' file:// address, the one local page openDocument opens.
    void setLocalPage(std::string address) { localPage_ = std::move(address); }
    // What a bug report attaches as the reading of the game (JSON); "{}" without one.
    void setReadingSource(std::function<LastReading()> source) { readingSource_ = std::move(source); }
    // The bug-report form, once the player asked for one (its window may be closed).
    BugReportForm* bugReportForm() const { return bugReport_.get(); }

    // Only what MayOpen allows (app/Links.h), with the verb "open": anything else could
    // start a program.
    bool openDocument(const std::string& verb, const std::string& target) override;
    bool playSoundAsync(const std::string& path) override;
    bool addNotifyIcon(const platform::NotifyIcon& icon) override;
    bool removeNotifyIcon(const platform::NotifyIcon& icon) override;

    // Brings up the bug-report form (one for the program) with what the last monitoring
    // pass captured, asked for from `source`; it mails to `mailbox` (none when empty).
    void openBugReportForm(const std::string& source, const std::string& mailbox);

private:
    HINSTANCE module_;
    std::string localPage_;
    std::function<LastReading()> readingSource_;
    std::unique_ptr<BugReportForm> bugReport_;
};

}  // namespace zandrel
