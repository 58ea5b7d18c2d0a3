// zandrel-wayland-frame: one frame of the monitor the screen-cast portal shares, as a
// PNG, through the program's own portal session and stream. With --token, the file
// keeps the portal's restore token, so that the choice is asked for once.
//
// With --after, the stream stays open that long and the newest frame is saved, with
// the number of frames that came.
//
//   zandrel-wayland-frame out.png [--token FILE] [--after SECONDS]
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "platform/wayland/PortalBus.h"
#include "platform/wayland/ScreenCastPortal.h"
#include "platform/wayland/StreamFrames.h"
#include "tools/common/PictureFile.h"

int main(int argc, char** argv) {
    using namespace zandrel;
    CLI::App cli{"One frame of the monitor the screen-cast portal shares, as a PNG"};
    std::string out, tokenFile;
    double after = 0;
    cli.add_option("out", out, "PNG file to write")->required();
    cli.add_option("--token", tokenFile, "file that keeps the portal's restore token");
    cli.add_option("--after", after, "keep the stream open this long, then save its newest frame")
        ->check(CLI::Range(0.0, 3600.0));
    CLI11_PARSE(cli, argc, argv);

    std::string token;
    if (!tokenFile.empty()) std::getline(std::ifstream(tokenFile), token);
    platform::PortalBus bus;
    platform::ScreenCastGrant grant;
    if (!bus.isOpen() || !platform::StartScreenCast(bus, token, 120'000, grant)) {
        std::fprintf(stderr, "zandrel-wayland-frame: %s\n", bus.problem().c_str());
        return 1;
    }
    const platform::ScreenCastStream& stream = grant.streams.front();
    std::printf("stream: node %u, area %d,%d %lldx%lld, restore token %s\n", stream.node, stream.area.left,
                stream.area.top, static_cast<long long>(stream.area.width()),
                static_cast<long long>(stream.area.height()), grant.restoreToken.empty() ? "none" : "kept");
    if (!tokenFile.empty() && !grant.restoreToken.empty()) std::ofstream(tokenFile) << grant.restoreToken << '\n';

    const int fd = platform::OpenScreenCastRemote(bus, grant.session);
    if (fd < 0) {
        std::fprintf(stderr, "zandrel-wayland-frame: %s\n", bus.problem().c_str());
        return 1;
    }
    platform::StreamFrames frames(fd, stream.node);
    if (!frames.waitForFrame(10'000)) {
        std::fprintf(stderr, "zandrel-wayland-frame: no frame (%s)\n", frames.problem().c_str());
        return 1;
    }
    if (after > 0) std::this_thread::sleep_for(std::chrono::duration<double>(after));
    const Picture p = frames.capture(frames.frameRect());
    std::printf("%llu frames came\n", static_cast<unsigned long long>(frames.frameCount()));
    std::string error;
    if (!tools::SavePng(p, out, &error)) {
        std::fprintf(stderr, "zandrel-wayland-frame: %s\n", error.c_str());
        return 1;
    }
    std::printf("frame %dx%d written to %s\n", p.width(), p.height(), out.c_str());
    return 0;
}
