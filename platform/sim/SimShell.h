// The shell and the support library of the simulated desktop: they record what the
// program asked for. The bug-report form opens as a window of the desktop and stays
// until the test closes it.
#pragma once

#include <string>
#include <vector>

#include "platform/Shell.h"
#include "platform/SupportLibrary.h"

namespace zandrel::platform {

class SimDesktop;

class SimShell final : public Shell {
public:
    struct Opened {
        std::string verb;
        std::string target;
    };

    bool openDocument(const std::string& verb, const std::string& target) override;
    bool playSoundAsync(const std::string& path) override;
    bool addNotifyIcon(const NotifyIcon& icon) override;
    bool removeNotifyIcon(const NotifyIcon& icon) override;

    std::vector<Opened> opened;
    std::vector<std::string> sounds;
    // The icons now in the notification area.
    std::vector<NotifyIcon> icons;
    int iconsAdded = 0;
    int iconsRemoved = 0;
};

class SimSupportLibrary final : public SupportLibrary {
public:
    explicit SimSupportLibrary(SimDesktop& desktop) : desktop_(desktop) {}

    void BugReport(const std::string& source, WindowHandle window) override;
    void RequestAFeature() override { calls.push_back("RequestAFeature"); }
    void HelpFile() override { calls.push_back("HelpFile"); }
    void Forum() override { calls.push_back("Forum"); }

    // "BugReport(<source>)" and the other calls' names, in order.
    std::vector<std::string> calls;
    WindowHandle bugReportWindowArgument = 0;
    // The form's window while it is open; 0 once the test closed it.
    WindowHandle form = 0;
    void closeForm();

private:
    SimDesktop& desktop_;
};

// Makes the shell and the library the program's; the guard's end undoes it.
class SimShellScope {
public:
    SimShellScope(SimShell& shell, SimSupportLibrary& library);
    ~SimShellScope();
    SimShellScope(const SimShellScope&) = delete;
    SimShellScope& operator=(const SimShellScope&) = delete;
};

}  // namespace zandrel::platform
