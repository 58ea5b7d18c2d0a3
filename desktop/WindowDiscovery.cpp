#include "desktop/WindowDiscovery.h"

#include <algorithm>

namespace zandrel {

namespace {

// Taskbar, desktop, shell and tool windows, dialogs and docks that are large and
// titled but never a browser showing the game; tested in this order.
constexpr std::string_view IgnoredClasses[] = {
    "ThumbnailClass",
    "Button",
    "Shell_TrayWnd",
    "Progman",
    "SysListView32",
    "SHELLDLL_DefView",
    "SysHeader",
    "CabinetWClass",
    "Desktop User Picture",
    "DV2ControlHost",
    "SideBar",
    "tooltips_class",
    "WorkerW",
    "Internet Explorer_Hidden",
    "ComboLBox",
    "ThumbnailStackClass",
    "#32770",
    "libBRDlg",
    "TCallMonitorForm",
    "HwndWrapper",
    "WindowsForms",
    "ACMON",
    "YahooPellamMain",
    "ROCKETDOCK",
    "wndclass NumLock OSD",
    "BasicWindow",
    "TStarForm",
    "RfFloatingBar",
    "TForm1",
    "Afx:0000000000400000:0",
    "CompatWindowDesktop",
    "StartMenuSearchPane",
    "MagnifierWindow",
    "SymHTMLDialog",
    "Windows.UI.Core.CoreWindow",
    "PokkiSimpleAppClass",
    "OSKMainClass",
    "CisMainWizard",
    "OtakuSoftware",
    "Qt5QWindow",
};

constexpr std::string_view IgnoredTitles[] = {
    "Microsoft Store",  // the store app's frame looks like a browser's
};

// Browsers whose zoom Ctrl+0 resets, by class name.
constexpr std::string_view ZoomResettableClasses[] = {"IEFrame", "Chrome_WidgetWin_1", "MozillaWindowClass"};
// Browsers whose page area is resized, by class name.
constexpr std::string_view ResizableClasses[] = {"Chrome_WidgetWin_1"};

// The same roles under X11, by the class part of WM_CLASS. Panels, docks, desktops,
// notification bubbles and on-screen keyboards are large and titled but never a
// browser showing the game.
constexpr std::string_view X11IgnoredClasses[] = {
    "Xfce4-panel", "Xfdesktop",   "Plank",          "Docky",        "Cairo-dock", "Tint2",        "Polybar",
    "Lxpanel",     "Mate-panel",  "Gnome-panel",    "Plasmashell",  "Gnome-shell", "Conky",       "Dunst",
    "Xfce4-notifyd", "Notify-osd", "Nautilus-desktop", "Desktop_window", "Onboard",   "Florence",   "Stalonetray",
    "Trayer",      "Zandrel",
};
// Chromium, Google Chrome, Firefox (and its extended-support release) and Edge.
constexpr std::string_view X11BrowserClasses[] = {"Chromium", "chromium", "Google-chrome", "firefox", "Firefox",
                                                  "Microsoft-edge"};

struct DiscoveryNames {
    std::span<const std::string_view> ignoredClasses;
    std::span<const std::string_view> zoomResettable;
    std::span<const std::string_view> resizable;
};

// The browsers on X11 draw the page in their top-level window: with no page-area
// window among the descendants, the content resize finds nothing to measure.
DiscoveryNames NamesOf(platform::WindowSystem system) {
    if (system != platform::WindowSystem::Win32) return {X11IgnoredClasses, X11BrowserClasses, X11BrowserClasses};
    return {IgnoredClasses, ZoomResettableClasses, ResizableClasses};
}

DiscoveryNames CurrentNames() { return NamesOf(platform::CurrentDesktop().windowSystem()); }
// A frame of this class is a browser when a descendant's title names the browser.
constexpr std::string_view AppFrameClass = "ApplicationFrameWindow";
constexpr std::string_view AppFrameBrowserTitle = "Microsoft Edge";

std::string Truncated(std::string text, size_t bufferSize) {
    if (text.size() >= bufferSize) text.resize(bufferSize - 1);
    return text;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }


bool IsAppFrameBrowser(WindowHandle window, std::string_view className) {
    if (!ContainsText(className, AppFrameClass, true)) return false;
    const std::string_view required[] = {AppFrameBrowserTitle};
    return findChildWindow(window, WindowText::Title, required, {}, false) != 0;
}

}  // namespace

std::span<const std::string_view> IgnoredWindowClasses() { return CurrentNames().ignoredClasses; }
std::span<const std::string_view> IgnoredWindowTitles() { return IgnoredTitles; }

bool ContainsText(std::string_view text, std::string_view part, bool caseSensitive) {
    if (caseSensitive) return text.find(part) != std::string_view::npos;
    const auto it = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                [](char a, char b) { return Lower(a) == Lower(b); });
    return it != text.end() || part.empty();
}

bool ContainsAny(std::string_view text, std::span<const std::string_view> parts) {
    return std::any_of(parts.begin(), parts.end(), [&](std::string_view p) { return ContainsText(text, p, true); });
}

bool IsCandidateWindow(WindowHandle window) {
    platform::Desktop& desktop = platform::CurrentDesktop();
    if (!desktop.isVisible(window)) return false;
    if (desktop.isMinimized(window)) return false;
    const std::string title = Truncated(desktop.windowTitle(window), TitleBufferSize);
    if (title.empty()) return false;
    if (ContainsAny(Truncated(desktop.className(window), ClassBufferSize), CurrentNames().ignoredClasses)) return false;
    if (ContainsAny(title, IgnoredTitles)) return false;
    Rect r;
    if (!desktop.windowRect(window, r)) return false;
    return int64_t(r.right) - r.left >= MinCandidateWidth && int64_t(r.bottom) - r.top >= MinCandidateHeight;
}

std::vector<WindowHandle> CandidateWindows() {
    std::vector<WindowHandle> out;
    for (WindowHandle w : platform::CurrentDesktop().topLevelWindows())
        if (IsCandidateWindow(w)) out.push_back(w);
    return out;
}

WindowHandle findChildWindow(WindowHandle parent, WindowText compare, std::span<const std::string_view> required,
                             std::span<const std::string_view> excluded, bool caseSensitive) {
    platform::Desktop& desktop = platform::CurrentDesktop();
    for (WindowHandle child : desktop.descendants(parent)) {
        const std::string text = Truncated(
            compare == WindowText::ClassName ? desktop.className(child) : desktop.windowTitle(child), ChildTextBufferSize);
        if (text.empty()) continue;
        const bool hasAll = std::all_of(required.begin(), required.end(),
                                        [&](std::string_view p) { return ContainsText(text, p, caseSensitive); });
        const bool hasNone = std::none_of(excluded.begin(), excluded.end(),
                                          [&](std::string_view p) { return ContainsText(text, p, caseSensitive); });
        if (hasAll && hasNone) return child;
    }
    return 0;
}

bool IsZoomResettableBrowser(WindowHandle window) {
    const std::string className = Truncated(platform::CurrentDesktop().className(window), ClassBufferSize);
    return ContainsAny(className, CurrentNames().zoomResettable) || IsAppFrameBrowser(window, className);
}

bool IsResizableBrowser(WindowHandle window) {
    const std::string className = Truncated(platform::CurrentDesktop().className(window), ClassBufferSize);
    return ContainsAny(className, CurrentNames().resizable) || IsAppFrameBrowser(window, className);
}

}  // namespace zandrel
