/*
 * Records each shell and support-library request in public fields for tests to read back, and
 * opens the bug-report form as a window on the simulated desktop that was passed in. The
 * notification icons are kept as the current set, with counts of how many were added and removed.
 * SimShellScope installs the shell and the library as the current ones and clears both when it is
 * destroyed.
 */
#include "platform/sim/SimShell.h"

#include <algorithm>

#include "platform/sim/SimDesktop.h"

namespace zandrel::platform {

bool SimShell::openDocument(const std::string& verb, const std::string& target) {
    opened.push_back(Opened{verb, target});
    return true;
}

bool SimShell::playSoundAsync(const std::string& path) {
    sounds.push_back(path);
    return true;
}

bool SimShell::addNotifyIcon(const NotifyIcon& icon) {
    // An icon equal to one already shown is refused and not counted, so iconsAdded counts only new
    // icons.
    if (std::find(icons.begin(), icons.end(), icon) != icons.end()) return false;
    icons.push_back(icon);
    ++iconsAdded;
    return true;
}

bool SimShell::removeNotifyIcon(const NotifyIcon& icon) {
    // Removal matches on owner and id alone, so other fields need not equal those of the icon
    // added.
    const auto it = std::find_if(icons.begin(), icons.end(),
                                 [&](const NotifyIcon& i) { return i.owner == icon.owner && i.id == icon.id; });
    if (it == icons.end()) return false;
    icons.erase(it);
    ++iconsRemoved;
    return true;
}

void SimSupportLibrary::BugReport(const std::string& source, WindowHandle window) {
    calls.push_back("BugReport(" + source + ")");
    bugReportWindowArgument = window;
    // A second report while the form is open is recorded, but it opens no second window.
    if (form != 0) return;
    Picture face = Picture::create(400, 300, 32);
    face.fill(Rgb(236, 233, 216));
    form = desktop_.addWindow(Rect{100, 100, 500, 400}, std::move(face), std::string(BugReportFormClass),
                              std::string(BugReportFormTitle));
}

void SimSupportLibrary::closeForm() {
    if (form != 0) desktop_.removeWindow(form);
    form = 0;
}

SimShellScope::SimShellScope(SimShell& shell, SimSupportLibrary& library) {
    SetCurrentShell(&shell);
    SetCurrentSupportLibrary(&library);
}

SimShellScope::~SimShellScope() {
    SetCurrentShell(nullptr);
    SetCurrentSupportLibrary(nullptr);
}

}  // namespace zandrel::platform
