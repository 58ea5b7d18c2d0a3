// zandrel-wayland-frame: one frame of the monitor the screen-cast portal shares, as a
// PNG, through the program's own portal session and stream. With --token, the file
// keeps the portal's restore token, so that the choice is asked for once.
//
//   zandrel-wayland-frame out.png [--token FILE]
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/wayland/PortalBus.h"
#include "platform/wayland/ScreenCastPortal.h"
#include "platform/wayland/StreamFrames.h"
#include "tools/common/PictureFile.h"

int main(int argc, char** argv) {
    using namespace zandrel;
    CLI::App cli{"One frame of the monitor the screen-cast portal shares, as a PNG"};
    std::string out, tokenFile;
    cli.add_option("out", out, "PNG file to write")->required();
    cli.add_option("--token", tokenFile, "file that keeps the portal's restore token");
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
                stream.area.top, static_cast<long long>(stream.area.width() - 1),
                static_cast<long long>(stream.area.height() - 1), grant.restoreToken.empty() ? "none" : "kept");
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
    const Picture p = frames.capture(frames.frameRect());
    std::string error;
    if (!tools::SavePng(p, out, &error)) {
        std::fprintf(stderr, "zandrel-wayland-frame: %s\n", error.c_str());
        return 1;
    }
    std::printf("frame %dx%d written to %s\n", p.width(), p.height(), out.c_str());
    return 0;
}
