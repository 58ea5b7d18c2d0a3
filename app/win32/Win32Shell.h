// The desktop shell on Windows: web pages opened by the shell's "open" verb, wave
// files played without waiting, the notification-area icon, and the support services:
// the bug-report form of our own, the others as pages of the maker's website.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "app/BugReport.h"
#include "platform/Shell.h"
#include "platform/SupportLibrary.h"

namespace zandrel {

class BugReportForm;

class Win32Shell final : public platform::Shell, public platform::SupportLibrary {
public:
    // Icons named by a notification icon come from this module's resources.
    explicit Win32Shell(HINSTANCE module);
    ~Win32Shell() override;
    Win32Shell(const Win32Shell&) = delete;
    Win32Shell& operator=(const Win32Shell&) = delete;

    // What a bug report attaches as the reading of the game (JSON); "{}" without one.
    void setReadingSource(std::function<LastReading()> source) { readingSource_ = std::move(source); }
    // The bug-report form, once the player asked for one (its window may be closed).
    BugReportForm* bugReportForm() const { return bugReport_.get(); }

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
    std::function<LastReading()> readingSource_;
    std::unique_ptr<BugReportForm> bugReport_;
};

}  // namespace zandrel
