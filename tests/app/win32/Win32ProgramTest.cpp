// The whole main dialog of the Windows program under Wine, driven by the messages a
// player's clicks send: always-on-top from the settings, collapse and expand, hiding
// behind the notification icon and coming back from it, the icon's menu.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "app/CycleTimers.h"
#include "app/DialogIds.h"
#include "app/win32/BugReportForm.h"
#include "app/win32/ResourceIds.h"
#include "app/win32/SingleInstance.h"
#include "app/win32/Win32MessagePump.h"
#include "app/win32/Win32Program.h"
#include "platform/Picture.h"
#include "ui/SkinButton.h"

namespace zandrel {
namespace {

// Settings given by the test instead of the file beside the executable.
SettingsAccess Given(const Settings& s) {
    SettingsAccess access;
    access.load = [s](Settings& out) { out = s; };
    access.resolveSoundPath = [](const std::string& name) { return name; };
    return access;
}

class Win32ProgramTest : public ::testing::Test {
protected:
    void start(const Settings& s = Settings{}) {
        program = std::make_unique<Win32Program>(GetModuleHandleA(nullptr), Given(s));
        ASSERT_TRUE(program->created());
        program->start();
        dialog = program->window.window();
        pumpFor(200);
    }
    // Works the thread's messages as the program's loop does, until `done` or the time.
    bool pumpUntil(const std::function<bool()>& done, DWORD ms) {
        const DWORD start = GetTickCount();
        for (;;) {
            MSG m;
            while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchDialogMessage(dialog, m);
            if (done()) return true;
            if (GetTickCount() - start >= ms) return false;
            Sleep(10);
        }
    }
    void pumpFor(DWORD ms) { pumpUntil([] { return false; }, ms); }
    RECT rect() const {
        RECT r{};
        GetWindowRect(dialog, &r);
        return r;
    }
    std::string text(int control) const {
        char buffer[64] = {};
        GetWindowTextA(GetDlgItem(dialog, control), buffer, sizeof(buffer));
        return buffer;
    }
    bool visible(int control) const { return IsWindowVisible(GetDlgItem(dialog, control)) != FALSE; }
    void click(int control) { SendMessageA(GetDlgItem(dialog, control), BM_CLICK, 0, 0); }
    void tray(UINT event) { SendMessageA(dialog, TrayCallbackMessage, TrayIconId, event); }
    // Whether the shell holds the dialog's notification icon: only an icon it holds
    // can be modified.
    bool iconShown() const {
        NOTIFYICONDATAA data{};
        data.cbSize = sizeof(data);
        data.hWnd = dialog;
        data.uID = TrayIconId;
        return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
    }

    std::unique_ptr<Win32Program> program;
    HWND dialog = nullptr;
};

TEST_F(Win32ProgramTest, StaysOnTopOnlyWhenTheSettingsSaySo) {
    for (const bool onTop : {true, false}) {
        SCOPED_TRACE(onTop);
        Settings s;
        s.AlwaysOnTop = onTop;
        start(s);
        EXPECT_EQ((GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, onTop);
        program.reset();
    }
}

TEST_F(Win32ProgramTest, CollapseHidesTheHintDisplayAndExpandBringsItBack) {
    start();
    const RECT expanded = rect();
    ASSERT_TRUE(visible(IDC_HINT_DISPLAY));
    EXPECT_EQ(text(IDC_COLLAPSE), CollapseCaption);

    click(IDC_COLLAPSE);
    pumpFor(100);
    const RECT collapsed = rect();
    EXPECT_FALSE(visible(IDC_HINT_DISPLAY));
    EXPECT_EQ(text(IDC_COLLAPSE), ExpandCaption);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_SHOW_HINT)));
    EXPECT_LT(collapsed.bottom - collapsed.top, expanded.bottom - expanded.top);
    EXPECT_EQ(collapsed.right - collapsed.left, expanded.right - expanded.left);

    click(IDC_COLLAPSE);
    pumpFor(100);
    const RECT again = rect();
    EXPECT_TRUE(visible(IDC_HINT_DISPLAY));
    EXPECT_EQ(text(IDC_COLLAPSE), CollapseCaption);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_SHOW_HINT)));
    EXPECT_EQ(again.bottom - again.top, expanded.bottom - expanded.top);
}

TEST_F(Win32ProgramTest, MinimisingHidesTheDialogBehindTheIconOnlyWithTheTraySetting) {
    for (const bool toTray : {false, true}) {
        SCOPED_TRACE(toTray);
        Settings s;
        s.MinimizeToTray = toTray;
        start(s);
        SendMessageA(dialog, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        EXPECT_TRUE(pumpUntil([&] { return IsIconic(dialog) != FALSE; }, 2000));
        // The hide timer has long run when the window would have gone.
        const bool gone = pumpUntil([&] { return !IsWindowVisible(dialog); }, 1000);
        EXPECT_EQ(gone, toTray);
        EXPECT_EQ(iconShown(), toTray);
        if (toTray) {
            // A double click on the icon brings the dialog back, restored.
            tray(WM_LBUTTONDBLCLK);
            EXPECT_TRUE(pumpUntil([&] { return IsWindowVisible(dialog) && !IsIconic(dialog); }, 2000));
            EXPECT_FALSE(iconShown());
        }
        program.reset();
    }
}

// What a later start of the program asks of the running one's dialog, found by its
// window class: out of the notification area, to the front, and an answer.
TEST_F(Win32ProgramTest, ALaterStartsMessageBringsTheDialogOutOfTheTrayToTheFront) {
    Settings s;
    s.MinimizeToTray = true;
    s.AlwaysOnTop = false;
    start(s);
    EXPECT_EQ(FindWindowA(MainDialogClass, nullptr), dialog) << "found by its window class";
    SendMessageA(dialog, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(pumpUntil([&] { return !IsWindowVisible(dialog); }, 2000));
    ASSERT_TRUE(iconShown());
    HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    SetForegroundWindow(other);
    pumpFor(100);

    EXPECT_EQ(SendMessageA(dialog, BringForwardMessage(), 0, 0), 1) << "the answer a later start waits for";
    EXPECT_TRUE(pumpUntil([&] { return IsWindowVisible(dialog) && !IsIconic(dialog); }, 2000));
    EXPECT_FALSE(iconShown());
    EXPECT_EQ(GetForegroundWindow(), dialog);
    DestroyWindow(other);
}

TEST_F(Win32ProgramTest, TheIconsRightClickOpensItsMenuAndRestoreBringsTheDialogBack) {
    Settings s;
    s.MinimizeToTray = true;
    start(s);
    SendMessageA(dialog, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(pumpUntil([&] { return !IsWindowVisible(dialog); }, 2000));

    // The menu runs its own loop inside the callback: a timer of the thread looks at it
    // from inside and closes it.
    static std::string items;
    items.clear();
    const UINT_PTR look = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND popup = FindWindowA("#32768", nullptr);
        if (!popup || !IsWindowVisible(popup) || !items.empty()) return;
        HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, 0x01E1 /* MN_GETHMENU */, 0, 0));
        for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
            char name[64] = {};
            GetMenuStringA(menu, UINT(i), name, sizeof(name), MF_BYPOSITION);
            items += std::string(name) + "|";
        }
        EndMenu();
    });
    tray(WM_RBUTTONDOWN);
    KillTimer(nullptr, look);
    EXPECT_EQ(items, "Restore||Options||Exit|");
    EXPECT_FALSE(IsWindowVisible(dialog));  // closing the menu chose nothing

    SendMessageA(dialog, WM_COMMAND, command::Restore, 0);
    EXPECT_TRUE(pumpUntil([&] { return IsWindowVisible(dialog) && !IsIconic(dialog); }, 2000));
}

// What the button's window shows now, pixel by pixel, against the face its portable
// button draws: the number of pixels that differ.
int PixelsUnlikeTheFace(HWND button, const SkinButton& portable) {
    RECT client{};
    GetClientRect(button, &client);
    Picture face = Picture::create(client.right, client.bottom, 32);
    if (!face) return -1;
    portable.draw(face);
    HDC dc = GetDC(button);
    int unlike = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            if (GetPixel(dc, x, y) != face.pixel(x, y)) ++unlike;
    ReleaseDC(button, dc);
    return unlike;
}

TEST_F(Win32ProgramTest, APointerOverAButtonShowsItsHoverFaceAndTheHandUntilItLeaves) {
    start();
    SetForegroundWindow(dialog);
    pumpFor(100);
    const HWND button = GetDlgItem(dialog, IDC_COLLAPSE);
    const SkinButton& portable = program->parts.skin.collapseButton();
    ASSERT_NE(button, nullptr);
    RECT r{};
    GetWindowRect(button, &r);
    // A pointer move as the system sends it: the pointer is at the point, the message
    // carries it in the button's client coordinates.
    const auto moveTo = [&](POINT at) {
        ASSERT_TRUE(SetCursorPos(at.x, at.y));
        ScreenToClient(button, &at);
        SendMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        pumpFor(100);  // the face is painted
    };

    ASSERT_EQ(portable.face(), ButtonFace::Normal);
    EXPECT_EQ(PixelsUnlikeTheFace(button, portable), 0) << "the normal face";

    moveTo({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    EXPECT_TRUE(portable.hovering());
    EXPECT_EQ(portable.face(), ButtonFace::Hover);
    EXPECT_EQ(GetCapture(), button) << "the button holds the capture to see the pointer leave";
    EXPECT_EQ(PixelsUnlikeTheFace(button, portable), 0) << "the hover face on the screen";
    EXPECT_EQ(portable.faceId(), portable.faceIds().hover);

    // Over the button the hand shows, not the arrow.
    EXPECT_TRUE(SendMessageA(button, WM_SETCURSOR, WPARAM(button), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    const HCURSOR shown = GetCursor();
    EXPECT_NE(shown, nullptr);
    EXPECT_NE(shown, LoadCursorA(nullptr, MAKEINTRESOURCEA(32512))) << "IDC_ARROW";

    // The pointer leaves for the dialog around the button: the captured button still
    // sees the move, and lets go.
    RECT d{};
    GetWindowRect(dialog, &d);
    moveTo({d.left + 8, r.top - 8});
    EXPECT_FALSE(portable.hovering());
    EXPECT_EQ(portable.face(), ButtonFace::Normal);
    EXPECT_NE(GetCapture(), button);
    EXPECT_EQ(PixelsUnlikeTheFace(button, portable), 0) << "the normal face again";
}

TEST_F(Win32ProgramTest, TheBugReportFormOpensOnceAndSavesTheWordsWithWhatWasRead) {
    start();
    SendMessageA(dialog, WM_COMMAND, command::SubmitBugReport, 0);
    SendMessageA(dialog, WM_COMMAND, command::SubmitBugReport, 0);  // asked again: the same form
    pumpFor(100);
    HWND form = FindWindowA("libBRDlg", "Send Bug Report");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(IsWindowVisible(form));
    EXPECT_EQ(GetAncestor(form, GA_ROOT), form) << "a top-level window, as the play cycle looks for it";
    EXPECT_EQ(FindWindowExA(nullptr, form, "libBRDlg", nullptr), nullptr) << "one form";
    ASSERT_NE(program->shell.bugReportForm(), nullptr);
    EXPECT_EQ(program->shell.bugReportForm()->window(), form);

    SetWindowTextW(GetDlgItem(form, BugReportForm::WordsControl), L"It typed 12 \u2014 twice");
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string base = std::string(folder) + "zandrel-form-test";
    std::string error;
    ASSERT_TRUE(program->shell.bugReportForm()->saveTo(base, error)) << error;
    std::ifstream in(base + ".txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    EXPECT_NE(text.find("It typed 12 \xE2\x80\x94 twice"), std::string::npos) << "the words in UTF-8";
    EXPECT_NE(text.find("\"gameType\": 0"), std::string::npos) << "the reading: no game found";
    DeleteFileA((base + ".txt").c_str());
    DeleteFileA((base + ".json").c_str());
    DeleteFileA((base + ".bmp").c_str());

    SendMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_EQ(FindWindowA("libBRDlg", "Send Bug Report"), nullptr);
    EXPECT_EQ(program->shell.bugReportForm()->window(), nullptr);
}

}  // namespace
}  // namespace zandrel
