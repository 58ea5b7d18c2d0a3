#include "platform/wayland/ScreenCastPortal.h"

#include <systemd/sd-bus.h>

namespace zandrel::platform {

namespace {

constexpr const char* ScreenCast = "org.freedesktop.portal.ScreenCast";
constexpr uint32_t MonitorSource = 1;
constexpr uint32_t HiddenCursor = 1;
constexpr uint32_t PersistUntilRevoked = 2;

bool ReadPair(sd_bus_message* m, int32_t& a, int32_t& b) {
    return sd_bus_message_enter_container(m, 'v', "(ii)") > 0 && sd_bus_message_read(m, "(ii)", &a, &b) >= 0 &&
           sd_bus_message_exit_container(m) >= 0;
}

// The streams option: a(ua{sv}), each a node and its properties.
bool ReadStreams(sd_bus_message* m, std::vector<ScreenCastStream>& out) {
    if (sd_bus_message_enter_container(m, 'v', "a(ua{sv})") <= 0) return false;
    if (sd_bus_message_enter_container(m, 'a', "(ua{sv})") <= 0) return false;
    for (;;) {
        const int r = sd_bus_message_enter_container(m, 'r', "ua{sv}");
        if (r < 0) return false;
        if (r == 0) break;
        ScreenCastStream stream;
        if (sd_bus_message_read(m, "u", &stream.node) < 0) return false;
        int32_t x = 0, y = 0, width = 0, height = 0;
        const bool read = ReadOptions(m, [&](const std::string& key, sd_bus_message* v) {
            if (key == "position") return ReadPair(v, x, y);
            if (key == "size") return ReadPair(v, width, height);
            return false;
        });
        if (!read || sd_bus_message_exit_container(m) < 0) return false;
        stream.area = Rect{x, y, x + width - 1, y + height - 1};
        out.push_back(stream);
    }
    return sd_bus_message_exit_container(m) >= 0 && sd_bus_message_exit_container(m) >= 0;
}

bool ReadString(sd_bus_message* m, std::string& out) {
    const char* text = nullptr;
    if (sd_bus_message_read(m, "v", "s", &text) < 0 || !text) return false;
    out = text;
    return true;
}

}  // namespace

bool StartScreenCast(PortalBus& bus, const std::string& restoreToken, uint32_t timeoutMs, ScreenCastGrant& out) {
    out = ScreenCastGrant{};
    const uint32_t version = bus.interfaceVersion(ScreenCast);
    std::string token = bus.nextToken();
    const std::string sessionToken = bus.nextToken();
    bool ok = bus.request(
        ScreenCast, "CreateSession", token,
        [&](sd_bus_message* m) {
            return OpenOptions(m) && AddStringOption(m, "handle_token", token) &&
                   AddStringOption(m, "session_handle_token", sessionToken) && CloseOptions(m);
        },
        [&](sd_bus_message* m) {
            return ReadOptions(m, [&](const std::string& key, sd_bus_message* v) {
                return key == "session_handle" && ReadString(v, out.session);
            }) && !out.session.empty();
        },
        timeoutMs);
    if (!ok) return false;

    token = bus.nextToken();
    ok = bus.request(
        ScreenCast, "SelectSources", token,
        [&](sd_bus_message* m) {
            bool w = sd_bus_message_append(m, "o", out.session.c_str()) >= 0 && OpenOptions(m) &&
                     AddStringOption(m, "handle_token", token) && AddUintOption(m, "types", MonitorSource) &&
                     AddBoolOption(m, "multiple", false) && AddUintOption(m, "cursor_mode", HiddenCursor);
            // Persistence came with the interface's fourth version.
            if (w && version >= 4) {
                w = AddUintOption(m, "persist_mode", PersistUntilRevoked);
                if (w && !restoreToken.empty()) w = AddStringOption(m, "restore_token", restoreToken);
            }
            return w && CloseOptions(m);
        },
        [](sd_bus_message* m) { return ReadOptions(m, [](const std::string&, sd_bus_message*) { return false; }); },
        timeoutMs);
    if (!ok) return false;

    token = bus.nextToken();
    return bus.request(
               ScreenCast, "Start", token,
               [&](sd_bus_message* m) {
                   return sd_bus_message_append(m, "os", out.session.c_str(), "") >= 0 && OpenOptions(m) &&
                          AddStringOption(m, "handle_token", token) && CloseOptions(m);
               },
               [&](sd_bus_message* m) {
                   return ReadOptions(m, [&](const std::string& key, sd_bus_message* v) {
                       if (key == "streams") return ReadStreams(v, out.streams);
                       if (key == "restore_token") return ReadString(v, out.restoreToken);
                       return false;
                   });
               },
               timeoutMs) &&
           !out.streams.empty();
}

int OpenScreenCastRemote(PortalBus& bus, const std::string& session) {
    return bus.callForFd(ScreenCast, "OpenPipeWireRemote", [&](sd_bus_message* m) {
        return sd_bus_message_append(m, "o", session.c_str()) >= 0 && OpenOptions(m) && CloseOptions(m);
    });
}

}  // namespace zandrel::platform
