#include <gtest/gtest.h>

#include <string>

#include "DesktopTestSupport.h"
#include "desktop/GameWindow.h"
#include "desktop/WindowDiscovery.h"

namespace zandrel::testing {
namespace {

class Discovery : public OnDesktop {
protected:
    WindowHandle add(const std::string& className, const std::string& title, int32_t w = 1024, int32_t h = 768,
                     Point at = {100, 50}) {
        return desktop.addWindow(Rect{at.x, at.y, at.x + w, at.y + h}, Solid(w, h, Backdrop), className, title);
    }
    // Looks for the game window, after a pass that found the game's origin there (or
    // none).
    bool find() { return window.track(origin, PageMapping(), PageSeen{}).has_value(); }

    GameWindow window;
    Point origin;
};

// The class names that never make a candidate, in the order they are tested.
const char* const ExpectedIgnoredClasses[] = {
    "ThumbnailClass", "Button", "Shell_TrayWnd", "Progman", "SysListView32", "SHELLDLL_DefView", "SysHeader",
    "CabinetWClass", "Desktop User Picture", "DV2ControlHost", "SideBar", "tooltips_class", "WorkerW",
    "Internet Explorer_Hidden", "ComboLBox", "ThumbnailStackClass", "#32770", "libBRDlg", "TCallMonitorForm",
    "HwndWrapper", "WindowsForms", "ACMON", "YahooPellamMain", "ROCKETDOCK", "wndclass NumLock OSD", "BasicWindow",
    "TStarForm", "RfFloatingBar", "TForm1", "Afx:0000000000400000:0", "CompatWindowDesktop", "StartMenuSearchPane",
    "MagnifierWindow", "SymHTMLDialog", "Windows.UI.Core.CoreWindow", "PokkiSimpleAppClass", "OSKMainClass",
    "CisMainWizard", "OtakuSoftware", "Qt5QWindow",
};

TEST_F(Discovery, EveryIgnoredClassKeepsAWindowFromBeingACandidateAsASubstring) {
    const auto ignored = IgnoredWindowClasses();
    ASSERT_EQ(ignored.size(), std::size(ExpectedIgnoredClasses));
    for (size_t i = 0; i < ignored.size(); ++i) {
        EXPECT_EQ(ignored[i], ExpectedIgnoredClasses[i]) << i;
        const WindowHandle w = add(std::string("My") + ExpectedIgnoredClasses[i] + "42", "A titled window");
        EXPECT_FALSE(IsCandidateWindow(w)) << ExpectedIgnoredClasses[i];
    }
}

TEST_F(Discovery, UnderX11TheBrowsersAndDocksGoByTheirX11Names) {
    desktop.setWindowSystem(platform::WindowSystem::X11);
    struct Case {
        const char* className;
        bool candidate, browser;
    } cases[] = {
        {"Chromium", true, true},       {"Google-chrome", true, true}, {"firefox-esr", true, true},
        {"Firefox", true, true},        {"Microsoft-edge", true, true}, {"Gedit", true, false},
        {"Chrome_WidgetWin_1", true, false},  // a Windows name means nothing here
        {"Xfce4-panel", false, false},  {"Plank", false, false},       {"Dunst", false, false},
        {"Zandrel", false, false},      // the program's own window
    };
    for (const Case& c : cases) {
        const WindowHandle w = add(c.className, "A titled window");
        EXPECT_EQ(IsCandidateWindow(w), c.candidate) << c.className;
        EXPECT_EQ(IsZoomResettableBrowser(w), c.browser) << c.className;
        EXPECT_EQ(IsResizableBrowser(w), c.browser) << c.className;
    }
    // The browsers draw their page in the top-level window: no page area to resize by.
    const WindowHandle browser = add("Chromium", "Game");
    desktop.setForegroundWindow(browser);
    window.remember(browser);
    window.track(Point{}, PageMapping(), PageSeen{true, Point{}, std::nullopt});
    EXPECT_TRUE(desktop.resizes().empty());
}

TEST_F(Discovery, TheCandidateFilter) {
    struct Case {
        const char* what;
        std::string className;
        std::string title;
        int32_t w, h;
        bool visible, minimized;
        bool candidate;
    } cases[] = {
        {"a browser", "Chrome_WidgetWin_1", "Game", 1024, 768, true, false, true},
        {"any other class", "SomeEditor", "Notes", 1024, 768, true, false, true},
        {"invisible", "Chrome_WidgetWin_1", "Game", 1024, 768, false, false, false},
        {"minimised", "Chrome_WidgetWin_1", "Game", 1024, 768, true, true, false},
        {"untitled", "Chrome_WidgetWin_1", "", 1024, 768, true, false, false},
        {"451 x 401 is large enough", "Chrome_WidgetWin_1", "Game", 451, 401, true, false, true},
        {"450 wide", "Chrome_WidgetWin_1", "Game", 450, 768, true, false, false},
        {"400 high", "Chrome_WidgetWin_1", "Game", 1024, 400, true, false, false},
        {"the store app", "Chrome_WidgetWin_1", "Microsoft Store", 1024, 768, true, false, false},
        {"the store app with more title", "ApplicationFrameWindow", "Apps - Microsoft Store", 1024, 768, true, false, false},
        {"titles compare with case", "Chrome_WidgetWin_1", "microsoft store", 1024, 768, true, false, true},
        {"class names compare with case", "shell_traywnd", "Taskbar", 1024, 768, true, false, true},
        {"an ignored class past the class buffer is not seen", std::string(99, 'x') + "Button", "Game", 1024, 768, true, false, true},
        {"an ignored class ending at the buffer's end is", std::string(93, 'x') + "Button", "Game", 1024, 768, true, false, false},
        {"a title past the title buffer is not seen", "Chrome_WidgetWin_1", std::string(249, 'x') + "Microsoft Store", 1024, 768, true, false, true},
    };
    for (const Case& c : cases) {
        const WindowHandle w = add(c.className, c.title, c.w, c.h);
        desktop.window(w)->visible = c.visible;
        desktop.window(w)->minimized = c.minimized;
        EXPECT_EQ(IsCandidateWindow(w), c.candidate) << c.what;
        desktop.removeWindow(w);
    }
}

TEST_F(Discovery, TheFrontmostCandidateIsChosenPastIgnoredAndOwnWindows) {
    const WindowHandle back = add("MozillaWindowClass", "Other game", 1200, 900);
    const WindowHandle browser = add("Chrome_WidgetWin_1", "Game", 1024, 768);
    const WindowHandle own = add("ZandrelDialog", "Zandrel", 600, 500);
    add("Shell_TrayWnd", "", 1600, 1000, {0, 0});  // larger and in front
    add("SomeTool", "Small", 300, 300);
    window.setOwnWindow(own);
    ASSERT_TRUE(find());
    EXPECT_EQ(window.handle(), browser);
    // The origin is unknown: nothing is remembered.
    EXPECT_EQ(window.remembered(), 0u);
    desktop.window(browser)->minimized = true;
    ASSERT_TRUE(find());
    EXPECT_EQ(window.handle(), back);
}

TEST_F(Discovery, NoCandidateNoGameWindow) {
    add("Shell_TrayWnd", "Taskbar");
    add("Chrome_WidgetWin_1", "Small", 450, 768);
    EXPECT_FALSE(find());
    EXPECT_EQ(window.handle(), 0u);
}

TEST_F(Discovery, WithTheOriginKnownTheChosenWindowMustShowAtTheOrigin) {
    const WindowHandle browser = add("Chrome_WidgetWin_1", "Game", 1024, 768, {100, 50});
    // A page area child under the origin still belongs to the browser.
    desktop.addChildWindow(browser, Rect{108, 130, 1116, 810}, "Chrome_RenderWidgetHostHWND");
    origin = Point{400, 300};
    // Covered at the origin point (500, 350) by a small window that is no candidate.
    const WindowHandle cover = add("SomeTool", "Tool", 200, 200, {450, 300});
    EXPECT_FALSE(find());
    EXPECT_EQ(window.handle(), 0u);
    EXPECT_EQ(window.remembered(), 0u);
    // Moved aside: the browser shows there and is remembered.
    desktop.moveWindow(cover, Rect{0, 0, 200, 200});
    ASSERT_TRUE(find());
    EXPECT_EQ(window.handle(), browser);
    EXPECT_EQ(window.remembered(), browser);
    // Remembered: used directly even when covered and behind another candidate.
    desktop.moveWindow(cover, Rect{450, 300, 650, 500});
    add("SomeEditor", "Notes", 800, 600, {0, 0});
    ASSERT_TRUE(find());
    EXPECT_EQ(window.handle(), browser);
}

TEST_F(Discovery, ARememberedWindowThatIsMinimisedIsForgottenOnce) {
    const WindowHandle older = add("Chrome_WidgetWin_1", "Old game", 1024, 768, {0, 0});
    const WindowHandle browser = add("Chrome_WidgetWin_1", "Game", 1024, 768, {100, 50});
    origin = Point{300, 200};
    ASSERT_TRUE(find());
    ASSERT_EQ(window.remembered(), browser);
    desktop.window(browser)->minimized = true;
    EXPECT_FALSE(find());
    EXPECT_EQ(window.remembered(), 0u);
    EXPECT_EQ(window.handle(), 0u);
    // The failed pass cleared the origin: the frontmost candidate is taken.
    origin = Point{};
    ASSERT_TRUE(find());
    EXPECT_EQ(window.handle(), older);
    EXPECT_EQ(window.remembered(), 0u);
}

TEST_F(Discovery, ARememberedWindowThatVanishedIsForgotten) {
    const WindowHandle browser = add("Chrome_WidgetWin_1", "Game");
    origin = Point{300, 200};
    ASSERT_TRUE(find());
    desktop.removeWindow(browser);
    EXPECT_FALSE(find());
    EXPECT_EQ(window.remembered(), 0u);
}

TEST_F(Discovery, FindChildWindow) {
    const WindowHandle frame = add("ApplicationFrameWindow", "Frame");
    const WindowHandle a = desktop.addChildWindow(frame, Rect{}, "", "Microsoft Edge");  // no class name
    const WindowHandle b = desktop.addChildWindow(frame, Rect{}, "Windows.UI.Core.CoreWindow", "");
    const WindowHandle deep = desktop.addChildWindow(b, Rect{}, "Chrome_RenderWidgetHostHWND", "Page - Microsoft Edge");
    ASSERT_EQ(desktop.descendants(frame), (std::vector<WindowHandle>{b, deep, a}));
    using V = std::vector<std::string_view>;
    struct Case {
        const char* what;
        WindowText compare;
        V required, excluded;
        bool caseSensitive;
        WindowHandle expected;
    } cases[] = {
        {"a grandchild by class", WindowText::ClassName, {"RenderWidget"}, {}, false, deep},
        {"without case", WindowText::ClassName, {"chrome_renderwidgethosthwnd"}, {}, false, deep},
        {"with case", WindowText::ClassName, {"chrome_renderwidgethosthwnd"}, {}, true, 0},
        {"the first in enumeration order wins", WindowText::Title, {"microsoft edge"}, {}, false, deep},
        {"empty titles are skipped", WindowText::Title, {""}, {}, false, deep},
        {"an excluded part", WindowText::Title, {"Edge"}, {"Page"}, true, a},
        {"every required part", WindowText::ClassName, {"Windows", "Core"}, {}, true, b},
        {"nothing passes", WindowText::ClassName, {"Windows"}, {"Window"}, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findChildWindow(frame, c.compare, c.required, c.excluded, c.caseSensitive), c.expected) << c.what;
    EXPECT_EQ(findChildWindow(0x4242, WindowText::Title, V{"x"}, {}, false), 0u);
}

TEST_F(Discovery, BrowserRecognition) {
    struct Case {
        const char* className;
        const char* childTitle;  // nullptr: no child
        bool zoomResettable, resizable;
    } cases[] = {
        {"IEFrame", nullptr, true, false},
        {"Chrome_WidgetWin_1", nullptr, true, true},
        {"MozillaWindowClass", nullptr, true, false},
        {"ApplicationFrameWindow", "New tab - microsoft EDGE", true, true},
        {"ApplicationFrameWindow", "Photos", false, false},
        {"ApplicationFrameWindow", nullptr, false, false},
        {"Chrome_WidgetWin_0", nullptr, false, false},
        {"iefraME", nullptr, false, false},
    };
    for (const Case& c : cases) {
        const WindowHandle w = add(c.className, "Browser");
        if (c.childTitle) desktop.addChildWindow(w, Rect{}, "Frame", c.childTitle);
        EXPECT_EQ(IsZoomResettableBrowser(w), c.zoomResettable) << c.className;
        EXPECT_EQ(IsResizableBrowser(w), c.resizable) << c.className;
        desktop.removeWindow(w);
    }
}

}  // namespace
}  // namespace zandrel::testing
