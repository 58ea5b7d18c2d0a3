// The screen-cast portal session against a fake portal on a private session bus (the
// test runs under dbus-run-session): the calls, their options, and how the answers
// are read.
#include <gtest/gtest.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>

#include "platform/wayland/PortalBus.h"
#include "platform/wayland/ScreenCastPortal.h"

namespace zandrel::platform {
namespace {

constexpr const char* Name = "org.freedesktop.portal.Desktop";
constexpr const char* Path = "/org/freedesktop/portal/desktop";
constexpr const char* Interface = "org.freedesktop.portal.ScreenCast";

// A portal that answers every request at once: what the test sets, and what it got.
struct FakePortal {
    uint32_t version = 4;
    uint32_t startCode = 0;  // the Start response's code: 0 granted, 1 refused
    std::string restoreTokenOut = "token-2";
    // Options of the last SelectSources, as text.
    std::map<std::string, std::string> selected;
    int sessions = 0;
};

// Reads an a{sv} of strings, unsigned numbers and booleans into text.
void ReadTextOptions(sd_bus_message* m, std::map<std::string, std::string>& out) {
    ReadOptions(m, [&](const std::string& key, sd_bus_message* v) {
        char type = 0;
        const char* contents = nullptr;
        if (sd_bus_message_peek_type(v, &type, &contents) < 0 || !contents) return false;
        if (std::string(contents) == "s") {
            const char* s = nullptr;
            if (sd_bus_message_read(v, "v", "s", &s) < 0) return false;
            out[key] = s;
        } else if (std::string(contents) == "u") {
            uint32_t u = 0;
            if (sd_bus_message_read(v, "v", "u", &u) < 0) return false;
            out[key] = std::to_string(u);
        } else if (std::string(contents) == "b") {
            int b = 0;
            if (sd_bus_message_read(v, "v", "b", &b) < 0) return false;
            out[key] = b ? "true" : "false";
        } else {
            return false;
        }
        return true;
    });
}

std::string RequestPath(sd_bus_message* m, const std::map<std::string, std::string>& options) {
    std::string sender;
    for (const char* c = sd_bus_message_get_sender(m) + 1; *c; ++c) sender += *c == '.' ? '_' : *c;
    const auto token = options.find("handle_token");
    return std::string(Path) + "/request/" + sender + "/" + (token == options.end() ? "none" : token->second);
}

// Replies with the request's path, then sends its Response.
int Answer(sd_bus_message* m, const std::string& request, uint32_t code,
           const std::function<int(sd_bus_message*)>& results) {
    int r = sd_bus_reply_method_return(m, "o", request.c_str());
    if (r < 0) return r;
    sd_bus_message* signal = nullptr;
    r = sd_bus_message_new_signal(sd_bus_message_get_bus(m), &signal, request.c_str(),
                                  "org.freedesktop.portal.Request", "Response");
    if (r >= 0) r = sd_bus_message_append(signal, "u", code);
    if (r >= 0) r = sd_bus_message_open_container(signal, 'a', "{sv}");
    if (r >= 0) r = results(signal);
    if (r >= 0) r = sd_bus_message_close_container(signal);
    if (r >= 0) r = sd_bus_send(nullptr, signal, nullptr);
    sd_bus_message_unref(signal);
    return r;
}

int OnCreateSession(sd_bus_message* m, void* data, sd_bus_error*) {
    auto& fake = *static_cast<FakePortal*>(data);
    std::map<std::string, std::string> options;
    ReadTextOptions(m, options);
    ++fake.sessions;
    const std::string session = std::string(Path) + "/session/s" + std::to_string(fake.sessions);
    return Answer(m, RequestPath(m, options), 0, [&](sd_bus_message* s) {
        return sd_bus_message_append(s, "{sv}", "session_handle", "s", session.c_str());
    });
}

int OnSelectSources(sd_bus_message* m, void* data, sd_bus_error*) {
    auto& fake = *static_cast<FakePortal*>(data);
    const char* session = nullptr;
    if (sd_bus_message_read(m, "o", &session) < 0) return -EINVAL;
    fake.selected.clear();
    ReadTextOptions(m, fake.selected);
    fake.selected["session"] = session;
    return Answer(m, RequestPath(m, fake.selected), 0, [](sd_bus_message*) { return 0; });
}

int OnStart(sd_bus_message* m, void* data, sd_bus_error*) {
    auto& fake = *static_cast<FakePortal*>(data);
    const char* session = nullptr;
    const char* parent = nullptr;
    if (sd_bus_message_read(m, "os", &session, &parent) < 0) return -EINVAL;
    std::map<std::string, std::string> options;
    ReadTextOptions(m, options);
    return Answer(m, RequestPath(m, options), fake.startCode, [&](sd_bus_message* s) {
        // One monitor right of another, 2560 x 1440 logical pixels, and a property the
        // program does not know.
        int r = sd_bus_message_open_container(s, 'e', "sv");
        if (r >= 0) r = sd_bus_message_append(s, "s", "streams");
        if (r >= 0) r = sd_bus_message_open_container(s, 'v', "a(ua{sv})");
        if (r >= 0) r = sd_bus_message_open_container(s, 'a', "(ua{sv})");
        if (r >= 0) r = sd_bus_message_open_container(s, 'r', "ua{sv}");
        if (r >= 0) r = sd_bus_message_append(s, "u", 57u);
        if (r >= 0)
            r = sd_bus_message_append(s, "a{sv}", 3, "id", "s", "0", "position", "(ii)", 1920, 0, "size", "(ii)",
                                      2560, 1440);
        for (int i = 0; i < 4 && r >= 0; ++i) r = sd_bus_message_close_container(s);
        if (r >= 0 && !fake.restoreTokenOut.empty())
            r = sd_bus_message_append(s, "{sv}", "restore_token", "s", fake.restoreTokenOut.c_str());
        return r;
    });
}

int OnOpenPipeWireRemote(sd_bus_message* m, void*, sd_bus_error*) {
    int fds[2];
    if (pipe(fds) < 0) return -errno;
    const int r = sd_bus_reply_method_return(m, "h", fds[0]);
    close(fds[0]);
    close(fds[1]);
    return r;
}

int OnVersion(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* data, sd_bus_error*) {
    return sd_bus_message_append(reply, "u", static_cast<FakePortal*>(data)->version);
}

const sd_bus_vtable FakeVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("CreateSession", "a{sv}", "o", OnCreateSession, 0),
    SD_BUS_METHOD("SelectSources", "oa{sv}", "o", OnSelectSources, 0),
    SD_BUS_METHOD("Start", "osa{sv}", "o", OnStart, 0),
    SD_BUS_METHOD("OpenPipeWireRemote", "oa{sv}", "h", OnOpenPipeWireRemote, 0),
    SD_BUS_PROPERTY("version", "u", OnVersion, 0, 0),
    SD_BUS_VTABLE_END,
};

// The fake on a connection of its own, served by a thread.
class PortalFixture : public testing::Test {
protected:
    void SetUp() override {
        if (!getenv("DBUS_SESSION_BUS_ADDRESS")) GTEST_SKIP() << "no session bus (run under dbus-run-session)";
        ASSERT_GE(sd_bus_open_user(&bus_), 0);
        ASSERT_GE(sd_bus_add_object_vtable(bus_, nullptr, Path, Interface, FakeVtable, &fake_), 0);
        ASSERT_GE(sd_bus_request_name(bus_, Name, 0), 0);
        server_ = std::thread([this] {
            while (!stop_) {
                if (sd_bus_process(bus_, nullptr) > 0) continue;
                sd_bus_wait(bus_, 20'000);
            }
        });
    }
    void TearDown() override {
        stop_ = true;
        if (server_.joinable()) server_.join();
        if (bus_) sd_bus_flush_close_unref(bus_);
    }

    FakePortal fake_;
    sd_bus* bus_ = nullptr;
    std::thread server_;
    std::atomic<bool> stop_{false};
};

TEST_F(PortalFixture, AsksForOneMonitorPersistentlyAndReadsTheStream) {
    PortalBus bus;
    ASSERT_TRUE(bus.isOpen()) << bus.problem();
    ScreenCastGrant grant;
    ASSERT_TRUE(StartScreenCast(bus, "", 5000, grant)) << bus.problem();
    EXPECT_EQ(fake_.selected["types"], "1") << "monitors only";
    EXPECT_EQ(fake_.selected["multiple"], "false");
    EXPECT_EQ(fake_.selected["cursor_mode"], "1") << "the pointer not drawn into the picture";
    EXPECT_EQ(fake_.selected["persist_mode"], "2") << "kept until the player revokes it";
    EXPECT_EQ(fake_.selected.count("restore_token"), 0u) << "no token to restore yet";
    EXPECT_EQ(fake_.selected["session"], grant.session);
    ASSERT_EQ(grant.streams.size(), 1u);
    EXPECT_EQ(grant.streams[0].node, 57u);
    EXPECT_EQ(grant.streams[0].area, (Rect{1920, 0, 4479, 1439}));
    EXPECT_EQ(grant.restoreToken, "token-2");
    EXPECT_GE(OpenScreenCastRemote(bus, grant.session), 0);
}

TEST_F(PortalFixture, HandsBackTheKeptToken) {
    PortalBus bus;
    ScreenCastGrant grant;
    ASSERT_TRUE(StartScreenCast(bus, "token-1", 5000, grant)) << bus.problem();
    EXPECT_EQ(fake_.selected["restore_token"], "token-1");
    EXPECT_EQ(grant.restoreToken, "token-2") << "the portal's new token replaces the old";
}

TEST_F(PortalFixture, AnOlderPortalGetsNoPersistenceOptions) {
    fake_.version = 3;
    fake_.restoreTokenOut.clear();
    PortalBus bus;
    ScreenCastGrant grant;
    ASSERT_TRUE(StartScreenCast(bus, "token-1", 5000, grant)) << bus.problem();
    EXPECT_EQ(fake_.selected.count("persist_mode"), 0u);
    EXPECT_EQ(fake_.selected.count("restore_token"), 0u);
    EXPECT_EQ(grant.restoreToken, "");
}

TEST_F(PortalFixture, TheRefusalIsSaid) {
    fake_.startCode = 1;
    PortalBus bus;
    ScreenCastGrant grant;
    EXPECT_FALSE(StartScreenCast(bus, "", 5000, grant));
    EXPECT_EQ(bus.problem(), "Start: refused");
    EXPECT_TRUE(grant.streams.empty());
}

TEST(ScreenCastPortal, NoPortalIsAFailureNotAWait) {
    if (!getenv("DBUS_SESSION_BUS_ADDRESS")) GTEST_SKIP() << "no session bus (run under dbus-run-session)";
    PortalBus bus;
    ScreenCastGrant grant;
    EXPECT_FALSE(StartScreenCast(bus, "", 5000, grant));
    EXPECT_NE(bus.problem().find("CreateSession"), std::string::npos) << bus.problem();
}

}  // namespace
}  // namespace zandrel::platform
