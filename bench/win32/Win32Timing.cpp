// zandrel-win32-timing.exe: what a monitor tick costs the Windows program. It shows
// windows of its own on the desktop and times, through the Win32 backend:
//   CaptureWindow      a 1366 x 768 window read from the screen (desktop DC, BitBlt,
//                      GetDIBits), beside
//   CopyFrameInMemory  a memcpy of the same frame, in the same run;
//   CaptureBrowserWindow  the 850 x 681 browser window the tick captures;
//   LiveMonitorTick    one tick of the monitor timer over a browser window of the
//                      Chromium class showing a replica screen: capture, locate, read,
//                      plan and the hint display painted.
// Google Benchmark has no Windows build here, so the program times the loops itself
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
        return DefWindowProcA(window, message, w, l);
    }

    Picture picture_;
    HWND window_ = nullptr;
};

struct Timing {
    std::string name;
    std::vector<double> ms;  // one entry per iteration
};

// Runs `once` repeatedly for about `seconds` (at least 10 times).
Timing Time(const std::string& name, double seconds, const std::function<void()>& once) {
    using Clock = std::chrono::steady_clock;
    Timing t{name, {}};
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (t.ms.size() < 10 || Clock::now() < end) {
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

int Main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zandrel-win32-timing.exe REPLICA-SCREEN.bmp [--seconds S]\n");
        return 2;
    }
    const double seconds = argc > 3 && std::strcmp(argv[2], "--seconds") == 0 ? std::atof(argv[3]) : 2.0;
    const FileBytesResult file = ReadFileBytes(argv[1], Picture::MaxBytes + 4096);
    BmpReadResult screen = ReadBmp(file.bytes.data(), file.bytes.size());
    if (!screen.picture) {
        std::fprintf(stderr, "zandrel-win32-timing: %s: %s\n", argv[1], (file.error + screen.error).c_str());
        return 2;
    }

    platform::Win32Desktop desktop;
    std::vector<Timing> timings;
    {
        ShownWindow shown("ZandrelTimingWindow", "Game", Busy());
        const platform::WindowHandle handle = platform::WindowHandle(reinterpret_cast<uintptr_t>(shown.window()));
        timings.push_back(Time("CaptureWindow", seconds, [&] {
            Picture p = desktop.captureArea(handle, Rect{0, 0, Width - 1, Height - 1});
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
        ShownWindow browser("Chrome_WidgetWin_1", "Brain game - Pogo Games", To32Bits(screen.picture));
        platform::SetCurrentDesktop(&desktop);
        platform::SetCurrentInput(&desktop);
        {
            TickParts s;
            for (int pass = 0; pass < 12 && !s.game.hasGameArea(); ++pass) s.cycle.OnTimer(TIMER_MONITOR);
            if (s.game.screen.gameType == 0) {
                std::fprintf(stderr, "zandrel-win32-timing: the replica screen was not found on the desktop\n");
            } else {
                // The tick's own capture: the browser window as the game shows in it.
                const platform::WindowHandle shown = platform::WindowHandle(reinterpret_cast<uintptr_t>(browser.window()));
                const Rect whole{0, 0, screen.picture.width() - 1, screen.picture.height() - 1};
                timings.push_back(Time("CaptureBrowserWindow", seconds, [&] {
                    if (!desktop.captureArea(shown, whole)) std::abort();
                }));
                timings.push_back(Time("LiveMonitorTick", seconds, [&] {
                    s.game.engine.requestReplan();
                    s.cycle.OnTimer(TIMER_MONITOR);
                    s.display.Paint(s.frame, s.text);
                }));
                std::printf("monitor tick on game type %d\n", int(s.game.screen.gameType));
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
    return timings.size() == 4 ? 0 : 1;
}

}  // namespace
}  // namespace zandrel::bench

int main(int argc, char** argv) { return zandrel::bench::Main(argc, argv); }
