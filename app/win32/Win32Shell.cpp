#include "app/win32/Win32Shell.h"

#include <mmsystem.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "app/BugReport.h"
#include "app/Links.h"
#include "app/win32/BugReportForm.h"
#include "app/win32/PictureGdi.h"
#include "platform/FileOpen.h"

namespace zandrel {

namespace {

NOTIFYICONDATAA IconRecord(const platform::NotifyIcon& icon) {
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof(data);
    data.hWnd = ToHwnd(icon.owner);
    data.uID = icon.id;
    return data;
}

}  // namespace

bool Win32Shell::openDocument(const std::string& verb, const std::string& target) {
    if (verb != "open" || !MayOpen(target, localPage_)) return false;
    // Above 32 is success; the shell starts the browser and returns. The address is
    // ASCII (percent-encoded), so the narrow call reads it as written.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, verb.c_str(), target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

bool Win32Shell::playSoundAsync(const std::string& path) {
    if (path.empty()) return false;
    // The path is UTF-8 and may name a folder outside the ANSI code page: the wide
    // call reads every name.
    const std::wstring wide = platform::Utf8Path(path).wstring();
    if (wide.empty()) return false;
    return sndPlaySoundW(wide.c_str(), SND_ASYNC | SND_FILENAME | SND_NODEFAULT) != FALSE;
}

bool Win32Shell::addNotifyIcon(const platform::NotifyIcon& icon) {
    NOTIFYICONDATAA data = IconRecord(icon);
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = icon.callbackMessage;
    data.hIcon = static_cast<HICON>(LoadImageA(module_, MAKEINTRESOURCEA(icon.iconResource), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                               LR_SHARED));
    const size_t tip = std::min(icon.tip.size(), sizeof(data.szTip) - 1);
    std::memcpy(data.szTip, icon.tip.data(), tip);
    data.szTip[tip] = '\0';
    return Shell_NotifyIconA(NIM_ADD, &data) != FALSE;
}

bool Win32Shell::removeNotifyIcon(const platform::NotifyIcon& icon) {
    NOTIFYICONDATAA data = IconRecord(icon);
    return Shell_NotifyIconA(NIM_DELETE, &data) != FALSE;
}

Win32Shell::Win32Shell(HINSTANCE module) : module_(module) {}
Win32Shell::~Win32Shell() = default;

// The report attaches what the last monitoring pass captured of the game window.
void Win32Shell::openBugReportForm(const std::string& source, const std::string& mailbox) {
    if (!bugReport_) bugReport_ = std::make_unique<BugReportForm>(module_);
    bugReport_->open(LastCaptureReport(source, readingSource_), mailbox);
}

}  // namespace zandrel
