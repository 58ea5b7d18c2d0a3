// zandrel-screenshot: the X display's screen (or one window with --window ID) as a PNG,
// through the program's own X11 capture.
//
//   zandrel-screenshot out.png [--window ID]
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "platform/x11/X11Desktop.h"
#include "tools/common/PictureFile.h"

// Exits 1 when the X display cannot be opened, before any window id is looked at.
int main(int argc, char** argv) {
    using namespace zandrel;
    CLI::App cli{"The X display's screen, or one window, as a PNG"};
    std::string out;
    uint64_t window = 0;
    cli.add_option("out", out, "PNG file to write")->required();
    cli.add_option("--window", window, "X id of the window to capture (default: the whole screen)");
    CLI11_PARSE(cli, argc, argv);

    platform::X11Desktop desktop;
    if (!desktop.isOpen()) {
        std::fprintf(stderr, "zandrel-screenshot: cannot open the X display\n");
        return 1;
    }
    // A --window of 0, which is the default, selects the desktop window, so the whole screen is
    // captured.
    const platform::WindowHandle w = window ? window : desktop.desktopWindow();
    Rect r;
    // windowRect both checks the id and gives the size; an unknown id ends with exit 1 before any
    // capture.
    if (!desktop.windowRect(w, r)) {
        std::fprintf(stderr, "zandrel-screenshot: no window %llu\n", static_cast<unsigned long long>(w));
        return 1;
    }
    // The area is in the window's own coordinates with inclusive corners: a window 1920 wide,
    // right − left, is asked for as x 0 to 1919.
    const Picture p = desktop.captureArea(w, Rect{0, 0, r.right - r.left - 1, r.bottom - r.top - 1});
    std::string error;
    // On failure SavePng fills `error`, which is printed before exit 1.
    if (!tools::SavePng(p, out, &error)) {
        std::fprintf(stderr, "zandrel-screenshot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
