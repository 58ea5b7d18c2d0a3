// zandrel-cover: another program's window over the browser for a while, as a live
// run's hardship. It covers the frontmost browser window (the first visible top-level
// window, front to back, whose class name contains --class, ignoring case) with a window
// that shows what the browser showed (or grey with --grey), keeps it above every other
// window, and writes every button press it receives to the log; then it goes away.
//
//   zandrel-cover --log cover.txt [--seconds 8] [--class chromium] [--grey]
//
// Log lines (times in ms since 1970): "cover T X1 Y1 X2 Y2", "press T X Y BUTTON" for
// each press, "uncover T". Exits 1 when no window was covered.
#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "desktop/WindowDiscovery.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11Overlay.h"

namespace {

using namespace zandrel;

volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The first visible, unminimised top-level window, front to back, whose class name
// holds the text; 0 when none.
platform::WindowHandle FindBrowser(const platform::X11Desktop& desktop, const std::string& classText) {
    for (const platform::WindowHandle w : desktop.topLevelWindows())
        if (desktop.isVisible(w) && !desktop.isMinimized(w) &&
            ContainsText(desktop.className(w), classText, false))
            return w;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Covers the browser with a window of its own for a while and logs the presses it receives"};
    std::string logPath;
    double seconds = 8;
    std::string classText = "chrom";
    bool grey = false;
    cli.add_option("--log", logPath, "file the cover and every press it receives are written to")->required();
    cli.add_option("--seconds", seconds, "how long the cover stands")->check(CLI::Range(0.1, 3600.0));
    cli.add_option("--class", classText, "text the browser window's class name contains (any case)");
    cli.add_flag("--grey", grey, "plain grey instead of what the browser showed");
    CLI11_PARSE(cli, argc, argv);

    std::FILE* log = std::fopen(logPath.c_str(), "w");
    if (!log) {
        std::fprintf(stderr, "zandrel-cover: cannot write %s\n", logPath.c_str());
        return 1;
    }
    platform::X11Desktop desktop;
    const platform::WindowHandle browser = desktop.isOpen() ? FindBrowser(desktop, classText) : 0;
    Rect r;
    if (!browser || !desktop.windowRect(browser, r)) {
        std::fprintf(stderr, "zandrel-cover: no visible window of a class with \"%s\"\n", classText.c_str());
        std::fclose(log);
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    int presses = 0;
    {
        platform::X11Overlay cover(r, !grey);
        if (!cover.isOpen()) {
            std::fprintf(stderr, "zandrel-cover: cannot make the cover window\n");
            std::fclose(log);
            return 1;
        }
        std::fprintf(log, "cover %lld %d %d %d %d\n", NowMs(), r.left, r.top, r.right, r.bottom);
        std::fflush(log);
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!stopRequested && std::chrono::steady_clock::now() < end) {
            for (const platform::X11Overlay::Press& p : cover.poll()) {
                std::fprintf(log, "press %lld %d %d %u\n", NowMs(), p.screen.x, p.screen.y, p.button);
                std::fflush(log);
                ++presses;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        for (const platform::X11Overlay::Press& p : cover.poll()) {
            std::fprintf(log, "press %lld %d %d %u\n", NowMs(), p.screen.x, p.screen.y, p.button);
            ++presses;
        }
    }
    std::fprintf(log, "uncover %lld\n", NowMs());
    std::fclose(log);
    std::printf("zandrel-cover: covered window %llu at (%d, %d, %d, %d) for %.1f s; presses received: %d\n",
                static_cast<unsigned long long>(browser), r.left, r.top, r.right, r.bottom, seconds, presses);
    return 0;
}
