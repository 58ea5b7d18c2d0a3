// A connection to the session bus for the desktop portals' requests: a method call
// whose answer comes later as a Response signal on a request object, waited for here.
// The connection is the portal sessions' lifetime: they end when it closes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct sd_bus;
struct sd_bus_message;

namespace zandrel::platform {

// Writes a call's arguments after the method is named; false when one cannot be added.
using ArgumentWriter = std::function<bool(sd_bus_message*)>;
// Reads a Response's results (an a{sv} still to be entered); false when malformed.
using ResultReader = std::function<bool(sd_bus_message*)>;

class PortalBus {
public:
    // Connects to the session bus (DBUS_SESSION_BUS_ADDRESS); check problem().
    PortalBus();
    ~PortalBus();
    PortalBus(const PortalBus&) = delete;
    PortalBus& operator=(const PortalBus&) = delete;

    bool isOpen() const { return bus_ != nullptr; }
    // Why the last step failed; empty when none did.
    const std::string& problem() const { return problem_; }

    // A token for the next request's handle_token option, unique on this connection.
    std::string nextToken();

    // Calls the portal's method with the arguments, whose options must carry the
    // handle_token `token`, and waits up to the time for the request's Response.
    // False (with problem()) when the call fails, the user cancels or nothing answers.
    bool request(const char* interface, const char* method, const std::string& token, const ArgumentWriter& arguments,
                 const ResultReader& results, uint32_t timeoutMs);

    // A plain call whose reply holds a Unix file descriptor, returned duplicated (the
    // caller owns it); -1 on failure.
    int callForFd(const char* interface, const char* method, const ArgumentWriter& arguments);

    // A plain call without an answer worth reading (an Input event); false on failure.
    bool call(const char* interface, const char* method, const ArgumentWriter& arguments);

    // The value of a portal interface's property "version"; 0 when it has none.
    uint32_t interfaceVersion(const char* interface);

private:
    std::string requestPath(const std::string& token) const;

    sd_bus* bus_ = nullptr;
    std::string sender_;
    std::string problem_;
    uint32_t tokens_ = 0;
};

// Options dictionary helpers for ArgumentWriters: open an a{sv}, add entries, close.
bool OpenOptions(sd_bus_message* m);
bool AddStringOption(sd_bus_message* m, const char* key, const std::string& value);
bool AddUintOption(sd_bus_message* m, const char* key, uint32_t value);
bool AddBoolOption(sd_bus_message* m, const char* key, bool value);
bool CloseOptions(sd_bus_message* m);

// Reads an a{sv}, handing each key to the visitor with the message at its variant;
// the visitor reads the variant or returns false to have it skipped.
bool ReadOptions(sd_bus_message* m, const std::function<bool(const std::string& key, sd_bus_message*)>& visit);

}  // namespace zandrel::platform
