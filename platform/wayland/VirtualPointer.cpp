#include "platform/wayland/VirtualPointer.h"

#include <wayland-client.h>
#include <time.h>

#include <cstring>

#include "virtual-pointer-client-protocol.h"

namespace zandrel::platform {

struct VirtualPointer::State {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    wl_output* output = nullptr;
    zwlr_virtual_pointer_manager_v1* manager = nullptr;
    uint32_t managerVersion = 0;
    zwlr_virtual_pointer_v1* pointer = nullptr;
    std::string problem;
};

namespace {

uint32_t NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return uint32_t(uint64_t(t.tv_sec) * 1000 + uint64_t(t.tv_nsec) / 1'000'000);
}

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    auto& s = *static_cast<VirtualPointer::State*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !s.seat) {
        s.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, wl_output_interface.name) == 0 && !s.output) {
        s.output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1));
    } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0 && !s.manager) {
        s.managerVersion = version < 2 ? version : 2;
        s.manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, s.managerVersion));
    }
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener RegistryListener{OnGlobal, OnGlobalRemove};

}  // namespace

VirtualPointer::VirtualPointer() : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.display = wl_display_connect(nullptr);
    if (!s.display) {
        s.problem = "no Wayland display";
        return;
    }
    s.registry = wl_display_get_registry(s.display);
    wl_registry_add_listener(s.registry, &RegistryListener, &s);
    if (wl_display_roundtrip(s.display) < 0) {
        s.problem = "the Wayland display does not answer";
        return;
    }
    if (!s.manager) {
        s.problem = "the compositor offers no virtual pointer";
        return;
    }
    s.pointer = s.managerVersion >= 2 && s.output
                    ? zwlr_virtual_pointer_manager_v1_create_virtual_pointer_with_output(s.manager, s.seat, s.output)
                    : zwlr_virtual_pointer_manager_v1_create_virtual_pointer(s.manager, s.seat);
    if (!s.pointer || wl_display_roundtrip(s.display) < 0) s.problem = "the compositor refused a virtual pointer";
}

VirtualPointer::~VirtualPointer() {
    State& s = *state_;
    if (s.pointer) zwlr_virtual_pointer_v1_destroy(s.pointer);
    if (s.manager) zwlr_virtual_pointer_manager_v1_destroy(s.manager);
    if (s.output) wl_output_destroy(s.output);
    if (s.seat) wl_seat_destroy(s.seat);
    if (s.registry) wl_registry_destroy(s.registry);
    if (s.display) {
        wl_display_flush(s.display);
        wl_display_disconnect(s.display);
    }
}

const std::string& VirtualPointer::problem() const { return state_->problem; }

bool VirtualPointer::moveTo(uint32_t x, uint32_t y, uint32_t xExtent, uint32_t yExtent) {
    State& s = *state_;
    if (!s.pointer || xExtent == 0 || yExtent == 0) return false;
    zwlr_virtual_pointer_v1_motion_absolute(s.pointer, NowMs(), x < xExtent ? x : xExtent - 1,
                                            y < yExtent ? y : yExtent - 1, xExtent, yExtent);
    zwlr_virtual_pointer_v1_frame(s.pointer);
    return wl_display_flush(s.display) >= 0;
}

bool VirtualPointer::button(uint32_t code, bool pressed) {
    State& s = *state_;
    if (!s.pointer) return false;
    zwlr_virtual_pointer_v1_button(s.pointer, NowMs(), code,
                                   pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(s.pointer);
    // Events the compositor sent (none are asked for) are read and dropped, so that
    // the connection's buffer never fills.
    wl_display_dispatch_pending(s.display);
    return wl_display_flush(s.display) >= 0;
}

}  // namespace zandrel::platform
