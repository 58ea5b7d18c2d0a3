// A library the headless session preloads into the wlroots screen-cast portal, so
// that the portal casts from a compositor that draws without a GPU.
//
// Why: the portal ends every cast whose screen-copy frames announce no GPU buffer
// format, although it copies into shared memory whenever the stream's consumer takes
// shared memory (as the program does). A compositor without a GPU (the headless
// session's) announces shared memory only. Before a frame's announcements end, this
// library announces a GPU buffer format equal to the shared-memory one, so the cast
// starts; no GPU buffer is ever made, since the program's stream refuses them.
// Only the listeners of screen-copy frames are wrapped.
#include <dlfcn.h>
#include <wayland-client-core.h>

#include <cstdint>
#include <cstring>
#include <new>

struct zwlr_screencopy_frame_v1;

namespace {

// The frame listener's events, in the order of the interface's third version.
struct FrameHandlers {
    void (*buffer)(void*, zwlr_screencopy_frame_v1*, uint32_t format, uint32_t width, uint32_t height, uint32_t stride);
    void (*flags)(void*, zwlr_screencopy_frame_v1*, uint32_t);
    void (*ready)(void*, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t);
    void (*failed)(void*, zwlr_screencopy_frame_v1*);
    void (*damage)(void*, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t, uint32_t);
    void (*linuxDmabuf)(void*, zwlr_screencopy_frame_v1*, uint32_t format, uint32_t width, uint32_t height);
    void (*bufferDone)(void*, zwlr_screencopy_frame_v1*);
};

struct Wrapped {
    const FrameHandlers* original;
    void* data;
    FrameHandlers own;
    uint32_t format = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    bool gpuFormatSeen = false;
};

// The shared-memory format codes that differ from the GPU's four-character codes.
uint32_t FourCcOf(uint32_t shmFormat) {
    if (shmFormat == 0) return 0x34325241;  // ARGB8888, "AR24"
    if (shmFormat == 1) return 0x34325258;  // XRGB8888, "XR24"
    return shmFormat;
}

Wrapped* Of(void* data) { return static_cast<Wrapped*>(data); }

void OnBuffer(void* data, zwlr_screencopy_frame_v1* f, uint32_t format, uint32_t width, uint32_t height,
              uint32_t stride) {
    Wrapped* w = Of(data);
    w->format = format;
    w->width = width;
    w->height = height;
    if (w->original->buffer) w->original->buffer(w->data, f, format, width, height, stride);
}
void OnFlags(void* data, zwlr_screencopy_frame_v1* f, uint32_t flags) {
    if (Of(data)->original->flags) Of(data)->original->flags(Of(data)->data, f, flags);
}
void OnReady(void* data, zwlr_screencopy_frame_v1* f, uint32_t hi, uint32_t lo, uint32_t ns) {
    if (Of(data)->original->ready) Of(data)->original->ready(Of(data)->data, f, hi, lo, ns);
}
void OnFailed(void* data, zwlr_screencopy_frame_v1* f) {
    if (Of(data)->original->failed) Of(data)->original->failed(Of(data)->data, f);
}
void OnDamage(void* data, zwlr_screencopy_frame_v1* f, uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
    if (Of(data)->original->damage) Of(data)->original->damage(Of(data)->data, f, x, y, width, height);
}
void OnLinuxDmabuf(void* data, zwlr_screencopy_frame_v1* f, uint32_t format, uint32_t width, uint32_t height) {
    Of(data)->gpuFormatSeen = true;
    if (Of(data)->original->linuxDmabuf) Of(data)->original->linuxDmabuf(Of(data)->data, f, format, width, height);
}
void OnBufferDone(void* data, zwlr_screencopy_frame_v1* f) {
    Wrapped* w = Of(data);
    if (!w->gpuFormatSeen && w->width && w->original->linuxDmabuf)
        w->original->linuxDmabuf(w->data, f, FourCcOf(w->format), w->width, w->height);
    if (w->original->bufferDone) w->original->bufferDone(w->data, f);
    // The frame is done with its listener once its buffer is chosen; the wrapper is
    // let go when the frame's proxy is (see wl_proxy_destroy below).
}

// Wrappers by proxy, so that a destroyed frame's wrapper goes with it.
struct Entry {
    wl_proxy* proxy;
    Wrapped* wrapped;
};
constexpr int MaxEntries = 64;
Entry entries[MaxEntries];

}  // namespace

extern "C" __attribute__((visibility("default"))) int wl_proxy_add_listener(wl_proxy* proxy,
                                                                           void (**implementation)(void),
                                                                           void* data) {
    using AddListener = int (*)(wl_proxy*, void (**)(void), void*);
    static const auto next = reinterpret_cast<AddListener>(dlsym(RTLD_NEXT, "wl_proxy_add_listener"));
    if (!next) return -1;
    const char* cls = wl_proxy_get_class(proxy);
    if (!cls || std::strcmp(cls, "zwlr_screencopy_frame_v1") != 0 || !implementation)
        return next(proxy, implementation, data);
    int slot = 0;
    while (slot < MaxEntries && entries[slot].proxy) ++slot;
    auto* w = slot < MaxEntries ? new (std::nothrow) Wrapped{} : nullptr;
    if (!w) return next(proxy, implementation, data);
    w->original = reinterpret_cast<const FrameHandlers*>(implementation);
    w->data = data;
    w->own = FrameHandlers{OnBuffer, OnFlags, OnReady, OnFailed, OnDamage, OnLinuxDmabuf, OnBufferDone};
    entries[slot] = Entry{proxy, w};
    return next(proxy, reinterpret_cast<void (**)(void)>(&w->own), w);
}

extern "C" __attribute__((visibility("default"))) void wl_proxy_destroy(wl_proxy* proxy) {
    using Destroy = void (*)(wl_proxy*);
    static const auto next = reinterpret_cast<Destroy>(dlsym(RTLD_NEXT, "wl_proxy_destroy"));
    for (Entry& e : entries)
        if (e.proxy == proxy) {
            delete e.wrapped;
            e = Entry{nullptr, nullptr};
        }
    if (next) next(proxy);
}
