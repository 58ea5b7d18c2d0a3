// zandrel-wayland-click: clicks at points of the first output through the compositor's
// virtual pointer, as the program's Wayland backend does; for checking where clicks
// land in a session.
//
//   zandrel-wayland-click WIDTH HEIGHT X,Y [X,Y...]   (WIDTH x HEIGHT: the output's pixels)
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/wayland/VirtualPointer.h"

int main(int argc, char** argv) {
    CLI::App cli{"Clicks at points of the first output through the compositor's virtual pointer"};
    uint32_t width = 0, height = 0;
    std::vector<std::string> points;
    cli.add_option("width", width, "the output's width in pixels")->required();
    cli.add_option("height", height, "the output's height in pixels")->required();
    cli.add_option("points", points, "X,Y points to click, in turn")->required();
    CLI11_PARSE(cli, argc, argv);

    zandrel::platform::VirtualPointer pointer;
    if (!pointer.problem().empty()) {
        std::fprintf(stderr, "zandrel-wayland-click: %s\n", pointer.problem().c_str());
        return 1;
    }
    for (const std::string& p : points) {
        unsigned x = 0, y = 0;
        if (std::sscanf(p.c_str(), "%u,%u", &x, &y) != 2) {
            std::fprintf(stderr, "zandrel-wayland-click: not a point: %s\n", p.c_str());
            return 2;
        }
        pointer.moveTo(x, y, width, height);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pointer.button(0x110, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        pointer.button(0x110, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return 0;
}
