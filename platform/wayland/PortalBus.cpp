/*
 * Drives the desktop portal object over an sd-bus user connection. request subscribes to the
 * Response signal on a request path built from the sender's unique name and a token, makes the
 * call, then pumps the bus until the signal arrives or the timeout passes. callForFd and call are
 * plain synchronous calls. Failures are reported through problem_ instead of exceptions, and free
 * helpers write and read a{sv} option dictionaries.
 */
#include "platform/wayland/PortalBus.h"

#include <systemd/sd-bus.h>
#include <time.h>
#include <unistd.h>
#include <fcntl.h>

#include <cerrno>
#include <cstring>

namespace zandrel::platform {

namespace {

constexpr const char* PortalName = "org.freedesktop.portal.Desktop";
constexpr const char* PortalPath = "/org/freedesktop/portal/desktop";
// Each synchronous call waits up to five seconds (sd-bus timeouts are in microseconds), apart from
// request's own wait for the Response.
constexpr uint64_t CallTimeoutUs = 5'000'000;

uint64_t NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    // The monotonic clock keeps the response deadline unaffected by wall-clock changes.
    return uint64_t(t.tv_sec) * 1000 + uint64_t(t.tv_nsec) / 1'000'000;
}

std::string ErrorText(const char* step, const sd_bus_error& error, int r) {
    std::string text = step;
    text += ": ";
    // sd-bus returns negative errno values, so -r is the code strerror needs when the error has no
    // message.
    text += error.message ? error.message : std::strerror(-r);
    return text;
}

// What a Response signal carried, filled in by its handler.
struct Answer {
    bool arrived = false;
    // If the code cannot be read, this default makes request report "failed".
    uint32_t code = 2;
    bool resultsRead = false;
    const ResultReader* reader = nullptr;
};

int OnResponse(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto* answer = static_cast<Answer*>(userdata);
    answer->arrived = true;
    if (sd_bus_message_read(m, "u", &answer->code) < 0) return 0;
    // Results are read only on success; a reader that rejects them leaves resultsRead false.
    if (answer->code == 0) answer->resultsRead = (*answer->reader)(m);
    return 0;
}

bool NewCall(sd_bus* bus, const char* interface, const char* method, const ArgumentWriter& arguments,
             sd_bus_message** out) {
    if (sd_bus_message_new_method_call(bus, out, PortalName, PortalPath, interface, method) < 0) return false;
    // A half-built message is released and the pointer nulled, so callers may unref it on every
    // path.
    if (!arguments(*out)) {
        sd_bus_message_unref(*out);
        *out = nullptr;
        return false;
    }
    return true;
}

}  // namespace

PortalBus::PortalBus() {
    const int r = sd_bus_open_user(&bus_);
    if (r < 0) {
        bus_ = nullptr;
        problem_ = std::string("no session bus: ") + std::strerror(-r);
        return;
    }
    const char* unique = nullptr;
    // Without a unique name no request path can be formed, so the connection is closed and isOpen
    // is false.
    if (sd_bus_get_unique_name(bus_, &unique) < 0 || !unique) {
        problem_ = "no name on the session bus";
        sd_bus_flush_close_unref(bus_);
        bus_ = nullptr;
        return;
    }
    // The request objects' paths carry the sender's name, ':' dropped and '.' as '_'.
    for (const char* c = unique + (unique[0] == ':' ? 1 : 0); *c; ++c) sender_ += *c == '.' ? '_' : *c;
}

PortalBus::~PortalBus() {
    if (bus_) sd_bus_flush_close_unref(bus_);
}

// Counts up per connection: "zandrel1", "zandrel2", and so on.
std::string PortalBus::nextToken() { return "zandrel" + std::to_string(++tokens_); }

std::string PortalBus::requestPath(const std::string& token) const {
    return "/org/freedesktop/portal/desktop/request/" + sender_ + "/" + token;
}

bool PortalBus::request(const char* interface, const char* method, const std::string& token,
                        const ArgumentWriter& arguments, const ResultReader& results, uint32_t timeoutMs) {
    if (!bus_) return false;
    Answer answer;
    answer.reader = &results;
    // Subscribed before the call, so that a quick answer is not missed.
    sd_bus_slot* slot = nullptr;
    const std::string path = requestPath(token);
    // Matching the exact request path lets only this request's Response reach the Answer on the
    // stack; the slot is released before returning.
    if (sd_bus_match_signal(bus_, &slot, PortalName, path.c_str(), "org.freedesktop.portal.Request", "Response",
                            OnResponse, &answer) < 0) {
        problem_ = std::string(method) + ": cannot listen for the answer";
        return false;
    }
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    bool ok = NewCall(bus_, interface, method, arguments, &call);
    int r = 0;
    if (!ok) {
        problem_ = std::string(method) + ": cannot write the call";
    } else if ((r = sd_bus_call(bus_, call, CallTimeoutUs, &error, &reply)) < 0) {
        problem_ = ErrorText(method, error, r);
        ok = false;
    }
    // The deadline starts after the call returns, so the Response gets the full timeoutMs.
    const uint64_t deadline = NowMs() + timeoutMs;
    while (ok && !answer.arrived) {
        // A positive result means a message was handled, so processing repeats at once; only at 0
        // is the deadline checked.
        r = sd_bus_process(bus_, nullptr);
        if (r < 0) {
            problem_ = std::string(method) + ": the session bus went away";
            ok = false;
        } else if (r == 0) {
            const uint64_t now = NowMs();
            if (now >= deadline) {
                problem_ = std::string(method) + ": no answer";
                ok = false;
            } else {
                // sd_bus_wait takes microseconds and returns early when traffic arrives.
                sd_bus_wait(bus_, (deadline - now) * 1000);
            }
        }
    }
    // Portal response codes: 0 success, 1 cancelled by the user, anything else failed.
    if (ok && answer.code != 0) {
        problem_ = std::string(method) + (answer.code == 1 ? ": refused" : ": failed");
        ok = false;
    } else if (ok && !answer.resultsRead) {
        problem_ = std::string(method) + ": an answer that makes no sense";
        ok = false;
    }
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_message_unref(call);
    sd_bus_slot_unref(slot);
    // A success clears an earlier problem.
    if (ok) problem_.clear();
    return ok;
}

int PortalBus::callForFd(const char* interface, const char* method, const ArgumentWriter& arguments) {
    if (!bus_) return -1;
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    int fd = -1;
    int r = 0;
    if (!NewCall(bus_, interface, method, arguments, &call)) {
        problem_ = std::string(method) + ": cannot write the call";
    } else if ((r = sd_bus_call(bus_, call, CallTimeoutUs, &error, &reply)) < 0) {
        problem_ = ErrorText(method, error, r);
    } else {
        int lent = -1;
        // The descriptor belongs to the reply: it is duplicated to outlive it.
        if (sd_bus_message_read(reply, "h", &lent) >= 0 && lent >= 0) fd = fcntl(lent, F_DUPFD_CLOEXEC, 3);
        if (fd < 0) problem_ = std::string(method) + ": no descriptor in the answer";
    }
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_message_unref(call);
    return fd;
}

bool PortalBus::call(const char* interface, const char* method, const ArgumentWriter& arguments) {
    if (!bus_) return false;
    sd_bus_message* call = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    bool ok = NewCall(bus_, interface, method, arguments, &call);
    int r = 0;
    // No reply is asked for, so none is allocated.
    if (ok && (r = sd_bus_call(bus_, call, CallTimeoutUs, &error, nullptr)) < 0) {
        problem_ = ErrorText(method, error, r);
        ok = false;
    }
    sd_bus_error_free(&error);
    sd_bus_message_unref(call);
    return ok;
}

uint32_t PortalBus::interfaceVersion(const char* interface) {
    if (!bus_) return 0;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    uint32_t version = 0;
    // Any failure, such as a missing property or no answer, reads as version 0.
    if (sd_bus_get_property_trivial(bus_, PortalName, PortalPath, interface, "version", &error, 'u', &version) < 0)
        version = 0;
    sd_bus_error_free(&error);
    return version;
}

bool OpenOptions(sd_bus_message* m) { return sd_bus_message_open_container(m, 'a', "{sv}") >= 0; }
bool CloseOptions(sd_bus_message* m) { return sd_bus_message_close_container(m) >= 0; }

bool AddStringOption(sd_bus_message* m, const char* key, const std::string& value) {
    return sd_bus_message_append(m, "{sv}", key, "s", value.c_str()) >= 0;
}
bool AddUintOption(sd_bus_message* m, const char* key, uint32_t value) {
    return sd_bus_message_append(m, "{sv}", key, "u", value) >= 0;
}
bool AddBoolOption(sd_bus_message* m, const char* key, bool value) {
    return sd_bus_message_append(m, "{sv}", key, "b", int(value)) >= 0;
}

bool ReadOptions(sd_bus_message* m, const std::function<bool(const std::string& key, sd_bus_message*)>& visit) {
    // A result of 0 or less means no a{sv} is there.
    if (sd_bus_message_enter_container(m, 'a', "{sv}") <= 0) return false;
    for (;;) {
        // 0 means the entries are used up.
        const int r = sd_bus_message_enter_container(m, 'e', "sv");
        if (r < 0) return false;
        if (r == 0) break;
        const char* key = nullptr;
        if (sd_bus_message_read(m, "s", &key) < 0 || !key) return false;
        // A variant the visitor leaves must be skipped so the entry can be exited.
        if (!visit(key, m) && sd_bus_message_skip(m, "v") < 0) return false;
        if (sd_bus_message_exit_container(m) < 0) return false;
    }
    return sd_bus_message_exit_container(m) >= 0;
}

}  // namespace zandrel::platform
