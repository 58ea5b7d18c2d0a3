// Zandrel.exe started twice in one session under Wine: the second start brings the
// first one's window forward, minimised or hidden in the notification area, and ends
// with status 0 while the first runs on; a first one that was killed keeps no later
// start out. The program runs from a folder of its own, with settings of its own.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/win32/SingleInstance.h"

namespace zandrel {
namespace {

// The build's Zandrel.exe, as the build names it (a Unix path under Wine).
std::string BuiltProgram() {
    std::string path = ZANDREL_PROGRAM;
    if (!path.empty() && path[0] == '/') path = "Z:" + path;  // Wine's drive for the Unix root
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

bool WaitUntil(bool (*done)(HWND), HWND window, DWORD ms) {
    const DWORD start = GetTickCount();
    while (!done(window)) {
        if (GetTickCount() - start >= ms) return false;
        Sleep(50);
    }
    return true;
}
bool Iconic(HWND w) { return IsIconic(w) != FALSE; }
bool Shown(HWND w) { return IsWindowVisible(w) && !IsIconic(w); }
bool Hidden(HWND w) { return !IsWindowVisible(w); }
bool InFront(HWND w) { return GetForegroundWindow() == w; }

class Started {
public:
    explicit Started(const std::string& commandLine) {
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        std::string line = commandLine;
        ok_ = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_);
    }
    ~Started() {
        if (!ok_) return;
        if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 1);
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    bool ok() const { return ok_; }
    bool running() const { return ok_ && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }
    // The exit status once it ended within `ms`; -1 when it did not.
    long endsWithin(DWORD ms) const {
        if (!ok_ || WaitForSingleObject(info_.hProcess, ms) != WAIT_OBJECT_0) return -1;
        DWORD status = 0;
        GetExitCodeProcess(info_.hProcess, &status);
        return long(status);
    }
    void kill() const {
        TerminateProcess(info_.hProcess, 9);
        WaitForSingleObject(info_.hProcess, 10000);
    }
    // Its main dialog, once shown.
    HWND dialog(DWORD ms) const {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < ms) {
            for (HWND w = FindWindowA(MainDialogClass, nullptr); w;
                 w = FindWindowExA(nullptr, w, MainDialogClass, nullptr)) {
                DWORD process = 0;
                GetWindowThreadProcessId(w, &process);
                if (process == info_.dwProcessId && IsWindowVisible(w)) return w;
            }
            Sleep(100);
        }
        return nullptr;
    }

private:
    PROCESS_INFORMATION info_{};
    bool ok_ = false;
};

class SecondStart : public ::testing::Test {
protected:
    SecondStart() {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        folder_ = std::string(temp) + "zandrel-second-start-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder_.c_str(), nullptr);
        program_ = folder_ + "\\Zandrel.exe";
        copied_ = CopyFileA(BuiltProgram().c_str(), program_.c_str(), FALSE) != FALSE;
        // Settings beside the program: hiding in the notification area, not on top.
        const std::string ini = folder_ + "\\Korvath.ini";
        HANDLE f = CreateFileA(ini.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        const char text[] = "[GENERAL]\r\nMinimizeToTray:=1\r\nAlwaysOnTop:=0\r\n";
        DWORD written = 0;
        WriteFile(f, text, DWORD(sizeof(text) - 1), &written, nullptr);
        CloseHandle(f);
    }
    ~SecondStart() override {
        DeleteFileA(program_.c_str());
        DeleteFileA((folder_ + "\\Korvath.ini").c_str());
        RemoveDirectoryA(folder_.c_str());
    }
    std::string command(const char* options) const { return "\"" + program_ + "\" " + options; }
    // A window of the test's own in front, as the player's browser would be.
    HWND otherInFront() {
        other_ = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        SetForegroundWindow(other_);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        return other_;
    }

    std::string folder_, program_;
    bool copied_ = false;
    HWND other_ = nullptr;
};

TEST_F(SecondStart, BringsTheFirstWindowForwardAndEndsWhileTheFirstRunsOn) {
    ASSERT_TRUE(copied_) << BuiltProgram();
    Started first(command("--quit-after 120"));
    ASSERT_TRUE(first.ok());
    const HWND dialog = first.dialog(60000);
    ASSERT_NE(dialog, nullptr) << "the first program's dialog never showed";

    // Minimised, another window in front.
    ShowWindow(dialog, SW_MINIMIZE);
    ASSERT_TRUE(WaitUntil(Iconic, dialog, 5000));
    otherInFront();
    {
        Started second(command("--quit-after 120"));
        EXPECT_EQ(second.endsWithin(60000), 0) << "the second start ends with status 0";
    }
    EXPECT_TRUE(first.running());
    EXPECT_TRUE(WaitUntil(Shown, dialog, 5000)) << "restored";
    EXPECT_TRUE(WaitUntil(InFront, dialog, 5000)) << "in front";

    // Hidden behind its notification icon (the player's minimise, with the tray set).
    PostMessageA(dialog, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil(Hidden, dialog, 5000));
    SetForegroundWindow(other_);
    {
        Started second(command(""));
        EXPECT_EQ(second.endsWithin(60000), 0);
    }
    EXPECT_TRUE(first.running());
    EXPECT_TRUE(WaitUntil(Shown, dialog, 5000)) << "out of the notification area";
    EXPECT_TRUE(WaitUntil(InFront, dialog, 5000));

    // --help is answered as ever, not handed over.
    {
        Started help(command("--help"));
        EXPECT_EQ(help.endsWithin(60000), 0);
    }
    PostMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(first.endsWithin(30000), 0) << "the first ends cleanly when closed";
    if (other_) DestroyWindow(other_);
}

TEST_F(SecondStart, AKilledFirstKeepsNoLaterStartOut) {
    ASSERT_TRUE(copied_) << BuiltProgram();
    {
        Started first(command("--quit-after 120"));
        ASSERT_NE(first.dialog(60000), nullptr);
        first.kill();
    }
    Started later(command("--quit-after 120"));
    const HWND dialog = later.dialog(60000);
    ASSERT_NE(dialog, nullptr) << "the start after a killed one did not run";
    EXPECT_TRUE(later.running());
    PostMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(later.endsWithin(30000), 0);
}

}  // namespace
}  // namespace zandrel
