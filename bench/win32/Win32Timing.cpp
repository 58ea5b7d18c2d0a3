// zandrel-win32-timing.exe: what a monitor tick costs the Windows program. It shows
// windows of its own on the desktop and times, through the Win32 backend:
//   CaptureWindow      a 1366 x 768 window read from the screen (desktop DC, BitBlt,
//                      GetDIBits), beside
//   CopyFrameInMemory  a memcpy of the same frame, in the same run;
//   CaptureBrowserWindow  the 850 x 681 browser window the tick captures;
//   LiveMonitorTick    one tick of the monitor timer over a browser window of the
//                      Chromium class showing a replica screen: capture, locate, read,
//                      plan and the hint display painted;
//   CaptureAfterIdle, TickAfterIdle  the browser window's capture and the tick, each
//                      after a pause as between two ticks of the program.
// The windows belong to a second process of the program, as a browser's window belongs
// to another program. Google Benchmark has no Windows build here, so the program times the loops itself
// and prints the median and mean of each; it measures and asserts nothing.
//
//   zandrel-win32-timing.exe REPLICA-SCREEN.bmp [--seconds S]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TickParts.h"
#include "app/CycleTimers.h"
#include "app/win32/PictureGdi.h"
#include "imaging/BmpFile.h"
#include "imaging/FileBytes.h"
#include "platform/win32/Win32Desktop.h"

namespace zandrel::bench {
namespace {

constexpr int Width = 1366, Height = 768;
constexpr DWORD IdleMs = 100;  // the pause before each timed run of the "AfterIdle" timings

// A top-level window of the class and title showing the picture, painted before the
// timing starts.
class ShownWindow {
public:
    ShownWindow(const char* className, const char* title, Picture picture) : picture_(std::move(picture)) {
        WNDCLASSA c{};
        c.lpfnWndProc = Proc;
        c.hInstance = GetModuleHandleA(nullptr);
        c.lpszClassName = className;
        RegisterClassA(&c);
        window_ = CreateWindowExA(0, className, title, WS_POPUP | WS_VISIBLE, 0, 0, picture_.width(),
                                  picture_.height(), nullptr, nullptr, c.hInstance, this);
        SetWindowLongPtrA(window_, GWLP_USERDATA, LONG_PTR(this));
        SetForegroundWindow(window_);
        InvalidateRect(window_, nullptr, FALSE);
        Pump(300);
    }
    ~ShownWindow() {
        if (window_) DestroyWindow(window_);
    }
    HWND window() const { return window_; }

    static void Pump(DWORD ms) {
        const DWORD start = GetTickCount();
        do {
            MSG m;
            while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
            Sleep(10);
        } while (GetTickCount() - start < ms);
    }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM w, LPARAM l) {
        auto* self = reinterpret_cast<ShownWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message == WM_PAINT && self) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window, &ps);
            BlitPicture(dc, 0, 0, self->picture_);
            EndPaint(window, &ps);
            return 0;
        }
        if (message == WM_ERASEBKGND) return 1;
        if (message == WM_DESTROY) PostQuitMessage(0);
        return DefWindowProcA(window, message, w, l);
    }

    Picture picture_;
    HWND window_ = nullptr;
};

// A window shown by a second process of this program, as the browser's window belongs
// to another program: the capture reads what that program drew.
class OtherProcessWindow {
public:
    OtherProcessWindow(const std::string& arguments, const char* className) {
        char self[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        std::string line = "\"" + std::string(self) + "\" --show " + arguments;
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_))
            return;
        for (int i = 0; i < 200 && !window_; ++i) {
            window_ = FindWindowA(className, nullptr);
            Sleep(25);
        }
        Sleep(500);  // painted and flushed to the screen
    }
    ~OtherProcessWindow() {
        if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
        if (process_.hProcess) {
            if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
    }
    OtherProcessWindow(const OtherProcessWindow&) = delete;
    OtherProcessWindow& operator=(const OtherProcessWindow&) = delete;
    platform::WindowHandle handle() const { return platform::WindowHandle(reinterpret_cast<uintptr_t>(window_)); }
    bool shown() const { return window_ != nullptr; }

private:
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

struct Timing {
    std::string name;
    std::vector<double> ms;  // one entry per iteration
};

// Runs `once` repeatedly for about `seconds` (at least 10 times), after a pause of
// `idleMs` each time that is not counted: the monitor ticks every 500 ms, and between
// two ticks the processors fall idle, which makes the first copies of a tick slower
// than those of a loop that never rests.
Timing Time(const std::string& name, double seconds, const std::function<void()>& once, DWORD idleMs = 0) {
    using Clock = std::chrono::steady_clock;
    Timing t{name, {}};
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (t.ms.size() < 10 || Clock::now() < end) {
        if (idleMs) Sleep(idleMs);
        const auto a = Clock::now();
        once();
        t.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - a).count());
    }
    return t;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return sum / double(v.size());
}

Picture To32Bits(const Picture& from) {
    Picture out = Picture::create(from.width(), from.height(), 32);
    for (int32_t y = 0; y < from.height(); ++y)
        for (int32_t x = 0; x < from.width(); ++x) out.setPixel(x, y, from.pixel(x, y));
    return out;
}

// A busy picture: every 8 x 8 block of another colour.
Picture Busy() {
    Picture p = Picture::create(Width, Height, 32);
    for (int32_t y = 0; y < Height; ++y)
        for (int32_t x = 0; x < Width; ++x) {
            const uint32_t v = uint32_t((x / 8 * 7 + y / 8 * 13) * 2654435761u);
            p.setPixel(x, y, Rgb(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)));
        }
    return p;
}

constexpr char BusyClass[] = "ZandrelTimingWindow";
constexpr char BrowserClass[] = "Chrome_WidgetWin_1";
constexpr char BrowserTitle[] = "Brain game - Pogo Games";

BmpReadResult ReadScreen(const char* path) {
    const FileBytesResult file = ReadFileBytes(path, Picture::MaxBytes + 4096);
    BmpReadResult screen = ReadBmp(file.bytes.data(), file.bytes.size());
    if (!screen.picture) screen.error = file.error + screen.error;
    return screen;
}

// The second process: shows a window until it is closed.
int Show(int argc, char** argv) {
    if (std::strcmp(argv[2], "busy") == 0) {
        ShownWindow shown(BusyClass, "Game", Busy());
        MSG m;
        while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
        return 0;
    }
    if (argc < 4) return 2;
    BmpReadResult screen = ReadScreen(argv[3]);
    if (!screen.picture) return 2;
    ShownWindow shown(BrowserClass, BrowserTitle, To32Bits(screen.picture));
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
    return 0;
}

int Main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--show") == 0) return Show(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: zandrel-win32-timing.exe REPLICA-SCREEN.bmp [--seconds S]\n");
        return 2;
    }
    const double seconds = argc > 3 && std::strcmp(argv[2], "--seconds") == 0 ? std::atof(argv[3]) : 2.0;
    BmpReadResult screen = ReadScreen(argv[1]);
    if (!screen.picture) {
        std::fprintf(stderr, "zandrel-win32-timing: %s: %s\n", argv[1], screen.error.c_str());
        return 2;
    }

    platform::Win32Desktop desktop;
    std::vector<Timing> timings;
    {
        OtherProcessWindow shown("busy", BusyClass);
        if (!shown.shown()) {
            std::fprintf(stderr, "zandrel-win32-timing: the window to capture did not show\n");
            return 1;
        }
        timings.push_back(Time("CaptureWindow", seconds, [&] {
            Picture p = desktop.captureArea(shown.handle(), Rect{0, 0, Width - 1, Height - 1});
            if (!p) std::abort();
        }));
        std::vector<uint8_t> from(size_t(Width) * Height * 4, 0x5A), to(from.size());
        timings.push_back(Time("CopyFrameInMemory", seconds, [&] {
            std::memcpy(to.data(), from.data(), from.size());
            // Keeps the copy from being optimised away.
            if (to[size_t(GetTickCount()) % to.size()] != 0x5A) std::abort();
        }));
    }
    {
        OtherProcessWindow browser(std::string("browser \"") + argv[1] + "\"", BrowserClass);
        platform::SetCurrentDesktop(&desktop);
        platform::SetCurrentInput(&desktop);
        {
            TickParts s;
            for (int pass = 0; pass < 12 && !s.game.hasGameArea(); ++pass) s.cycle.onTimer(timer::Monitor);
            if (s.game.currentScreen() == Screen::Unrecognised) {
                std::fprintf(stderr, "zandrel-win32-timing: the replica screen was not found on the desktop\n");
            } else {
                // The tick's own capture: the browser window as the game shows in it.
                const Rect whole{0, 0, screen.picture.width() - 1, screen.picture.height() - 1};
                const auto capture = [&] {
                    if (!desktop.captureArea(browser.handle(), whole)) std::abort();
                };
                timings.push_back(Time("CaptureBrowserWindow", seconds, capture));
                const auto tick = [&] {
                    s.game.engine.requestReplan();
                    s.cycle.onTimer(timer::Monitor);
                    s.display.paint(s.frame, s.text);
                };
                timings.push_back(Time("LiveMonitorTick", seconds, tick));
                timings.push_back(Time("CaptureAfterIdle", seconds, capture, IdleMs));
                timings.push_back(Time("TickAfterIdle", seconds, tick, IdleMs));
                std::printf("monitor tick on game type %d\n", int(CodeOf(s.game.currentScreen())));
            }
        }
        platform::SetCurrentInput(nullptr);
        platform::SetCurrentDesktop(nullptr);
    }

    std::printf("%-20s %12s %12s %12s\n", "timing", "median ms", "mean ms", "iterations");
    for (const Timing& t : timings)
        std::printf("%-20s %12.3f %12.3f %12zu\n", t.name.c_str(), Median(t.ms), Mean(t.ms), t.ms.size());
    if (timings.size() >= 2)
        std::printf("capture / memcpy (medians): %.1f\n", Median(timings[0].ms) / Median(timings[1].ms));
    return timings.size() == 6 ? 0 : 1;
}

}  // namespace
}  // namespace zandrel::bench

int main(int argc, char** argv) { return zandrel::bench::Main(argc, argv); }
