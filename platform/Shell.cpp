/*
 * Holds the process-wide shell: CurrentShell returns the one set by SetCurrentShell, else NoShell,
 * which performs nothing and reports false for every request. Passing null restores that fallback.
 */
#include "platform/Shell.h"

namespace zandrel::platform {

namespace {

class NoShell final : public Shell {
public:
    bool openDocument(const std::string&, const std::string&) override { return false; }
    bool playSoundAsync(const std::string&) override { return false; }
    bool addNotifyIcon(const NotifyIcon&) override { return false; }
    bool removeNotifyIcon(const NotifyIcon&) override { return false; }
};

NoShell noShell;
Shell* current = nullptr;

}  // namespace

Shell& CurrentShell() { return current ? *current : noShell; }

void SetCurrentShell(Shell* shell) { current = shell; }

}  // namespace zandrel::platform
