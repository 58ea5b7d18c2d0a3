#include "platform/wayland/StreamFrames.h"

#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace zandrel::platform {

struct StreamFrames::State {
    pw_thread_loop* loop = nullptr;
    pw_context* context = nullptr;
    pw_core* core = nullptr;
    pw_stream* stream = nullptr;
    spa_hook streamListener{};
    std::string problem;

    // Under the loop's lock: the negotiated format, the newest frame, the count.
    int32_t width = 0;
    int32_t height = 0;
    bool swapRedBlue = false;
    // The newest frame's pixels, rows of frameWidth * 4 bytes in the picture's order.
    std::vector<uint8_t> pixels;
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    uint64_t frames = 0;
    uint64_t lastCaptured = 0;  // the frame the previous capture read
    // When the newest frame came and when input last went out, on the loop's clock.
    int64_t arrivedNs = 0;
    int64_t inputNs = 0;
};

namespace {

int64_t LoopNowNs(pw_thread_loop* loop) {
    timespec t{};
    pw_thread_loop_get_time(loop, &t, 0);
    return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// PipeWire is initialised once per process, before the first stream and never undone
// while one may live.
void InitPipeWire() {
    static std::once_flag once;
    std::call_once(once, [] { pw_init(nullptr, nullptr); });
}

void OnParamChanged(void* data, uint32_t id, const spa_pod* param) {
    auto& s = *static_cast<StreamFrames::State*>(data);
    if (!param || id != SPA_PARAM_Format) return;
    spa_video_info_raw info{};
    if (spa_format_video_raw_parse(param, &info) < 0) return;
    s.width = int32_t(info.size.width);
    s.height = int32_t(info.size.height);
    s.swapRedBlue = info.format == SPA_VIDEO_FORMAT_RGBx || info.format == SPA_VIDEO_FORMAT_RGBA;

    // Buffers the loop can map: shared memory, never GPU buffers.
    uint8_t bytes[256];
    spa_pod_builder b = SPA_POD_BUILDER_INIT(bytes, sizeof bytes);
    const spa_pod* params[1];
    params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &b, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_dataType,
        SPA_POD_Int((1 << SPA_DATA_MemPtr) | (1 << SPA_DATA_MemFd))));
    pw_stream_update_params(s.stream, params, 1);
}

// Copies the newest filled buffer into the frame and gives every buffer back at once:
// the portal has only a few, and one kept here would leave it none to fill.
void OnProcess(void* data) {
    auto& s = *static_cast<StreamFrames::State*>(data);
    pw_buffer* newest = nullptr;
    while (pw_buffer* b = pw_stream_dequeue_buffer(s.stream)) {
        const spa_buffer* buffer = b->buffer;
        const bool filled = buffer->n_datas >= 1 && buffer->datas[0].data && buffer->datas[0].chunk->size > 0;
        if (!filled) {
            pw_stream_queue_buffer(s.stream, b);
            continue;
        }
        if (newest) pw_stream_queue_buffer(s.stream, newest);
        newest = b;
    }
    if (!newest) return;
    const spa_data& d = newest->buffer->datas[0];
    const int64_t width = s.width, height = s.height;
    const int64_t stride = d.chunk->stride > 0 ? d.chunk->stride : width * 4;
    const int64_t offset = d.chunk->offset % std::max<uint32_t>(d.maxsize, 1);
    const int64_t size = std::min<int64_t>(d.chunk->size, int64_t(d.maxsize) - offset);
    // Only rows that lie wholly inside the buffer's data are read.
    const int64_t rows = std::min<int64_t>(height, stride > 0 ? size / stride : 0);
    if (width > 0 && rows > 0 && stride >= width * 4) {
        s.pixels.resize(size_t(width * height * 4));
        const auto* base = static_cast<const uint8_t*>(d.data) + offset;
        for (int64_t y = 0; y < rows; ++y) {
            uint8_t* out = s.pixels.data() + y * width * 4;
            std::memcpy(out, base + y * stride, size_t(width) * 4);
            if (s.swapRedBlue)
                for (int64_t x = 0; x < width; ++x) std::swap(out[x * 4], out[x * 4 + 2]);
        }
        s.frameWidth = int32_t(width);
        s.frameHeight = int32_t(height);
        ++s.frames;
        s.arrivedNs = LoopNowNs(s.loop);
        pw_thread_loop_signal(s.loop, false);
    }
    pw_stream_queue_buffer(s.stream, newest);
}

void OnStateChanged(void* data, pw_stream_state, pw_stream_state state, const char* error) {
    auto& s = *static_cast<StreamFrames::State*>(data);
    if (state == PW_STREAM_STATE_ERROR) s.problem = std::string("the stream failed: ") + (error ? error : "");
    if (state == PW_STREAM_STATE_UNCONNECTED && s.problem.empty()) s.problem = "the stream ended";
    pw_thread_loop_signal(s.loop, false);
}

const pw_stream_events StreamEvents = [] {
    pw_stream_events e{};
    e.version = PW_VERSION_STREAM_EVENTS;
    e.state_changed = OnStateChanged;
    e.param_changed = OnParamChanged;
    e.process = OnProcess;
    return e;
}();

}  // namespace

StreamFrames::StreamFrames(int pipeWireFd, uint32_t node) : state_(std::make_unique<State>()) {
    State& s = *state_;
    InitPipeWire();
    s.loop = pw_thread_loop_new("zandrel-frames", nullptr);
    if (!s.loop) {
        if (pipeWireFd >= 0) close(pipeWireFd);
        s.problem = "no PipeWire loop";
        return;
    }
    s.context = pw_context_new(pw_thread_loop_get_loop(s.loop), nullptr, 0);
    if (!s.context || pw_thread_loop_start(s.loop) < 0) {
        if (pipeWireFd >= 0) close(pipeWireFd);
        s.problem = "no PipeWire context";
        return;
    }
    pw_thread_loop_lock(s.loop);
    s.core = pipeWireFd >= 0 ? pw_context_connect_fd(s.context, pipeWireFd, nullptr, 0) : nullptr;
    if (!s.core) {
        s.problem = "cannot reach PipeWire";
        pw_thread_loop_unlock(s.loop);
        return;
    }
    s.stream = pw_stream_new(s.core, "zandrel-capture",
                             pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY, "Capture",
                                               PW_KEY_MEDIA_ROLE, "Screen", nullptr));
    if (!s.stream) {
        s.problem = "no PipeWire stream";
        pw_thread_loop_unlock(s.loop);
        return;
    }
    pw_stream_add_listener(s.stream, &s.streamListener, &StreamEvents, &s);

    // Raw video in the picture's byte order (or with red and blue swapped), any size
    // and rate the source offers.
    uint8_t bytes[1024];
    spa_pod_builder b = SPA_POD_BUILDER_INIT(bytes, sizeof bytes);
    spa_rectangle defaultSize{1920, 1080}, minSize{1, 1}, maxSize{16384, 16384};
    spa_fraction defaultRate{30, 1}, minRate{0, 1}, maxRate{240, 1};
    const spa_pod* params[1];
    params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &b, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video),
        SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format,
        SPA_POD_CHOICE_ENUM_Id(5, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRA,
                               SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_RGBA),
        SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&defaultSize, &minSize, &maxSize),
        SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&defaultRate, &minRate, &maxRate)));
    const auto flags = pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS);
    if (pw_stream_connect(s.stream, PW_DIRECTION_INPUT, node, flags, params, 1) < 0) s.problem = "cannot connect the stream";
    pw_thread_loop_unlock(s.loop);
}

StreamFrames::~StreamFrames() {
    State& s = *state_;
    if (s.loop) pw_thread_loop_stop(s.loop);
    if (s.stream) pw_stream_destroy(s.stream);
    if (s.core) pw_core_disconnect(s.core);
    if (s.context) pw_context_destroy(s.context);
    if (s.loop) pw_thread_loop_destroy(s.loop);
}

const std::string& StreamFrames::problem() const { return state_->problem; }

bool StreamFrames::waitForFrame(uint32_t timeoutMs) {
    State& s = *state_;
    if (!s.loop || !s.stream) return false;
    pw_thread_loop_lock(s.loop);
    timespec deadline{};
    pw_thread_loop_get_time(s.loop, &deadline, int64_t(timeoutMs) * SPA_NSEC_PER_MSEC);
    while (s.frames == 0 && s.problem.empty())
        if (pw_thread_loop_timed_wait_full(s.loop, &deadline) != 0) break;
    const bool got = s.frames > 0;
    pw_thread_loop_unlock(s.loop);
    return got;
}

Rect StreamFrames::frameRect() const {
    State& s = *state_;
    if (!s.loop) return Rect{0, 0, -1, -1};
    pw_thread_loop_lock(s.loop);
    const Rect r = s.frames > 0 ? Rect{0, 0, s.frameWidth - 1, s.frameHeight - 1} : Rect{0, 0, -1, -1};
    pw_thread_loop_unlock(s.loop);
    return r;
}

uint64_t StreamFrames::frameCount() const {
    State& s = *state_;
    if (!s.loop) return 0;
    pw_thread_loop_lock(s.loop);
    const uint64_t n = s.frames;
    pw_thread_loop_unlock(s.loop);
    return n;
}

void StreamFrames::inputSent() {
    State& s = *state_;
    if (!s.loop) return;
    pw_thread_loop_lock(s.loop);
    s.inputNs = LoopNowNs(s.loop);
    pw_thread_loop_unlock(s.loop);
}

Picture StreamFrames::capture(const Rect& area, uint32_t freshWaitMs) {
    if (area.empty() || area.width() > 16384 || area.height() > 16384) return {};
    Picture picture = Picture::create(int32_t(area.width()), int32_t(area.height()), 32);  // black
    State& s = *state_;
    if (!picture || !s.loop) return picture;
    pw_thread_loop_lock(s.loop);
    const int64_t now = LoopNowNs(s.loop);
    const int64_t wait = int64_t(freshWaitMs) * 1'000'000;
    // The same frame again while the screen is moving, or a frame from before the
    // input sent lately: the next frame is worth waiting for.
    const bool sameWhileMoving = s.frames == s.lastCaptured && now < s.arrivedNs + wait;
    const bool beforeInput = s.inputNs != 0 && s.arrivedNs <= s.inputNs && now < s.inputNs + wait;
    if (s.frames > 0 && (sameWhileMoving || beforeInput)) {
        timespec deadline{};
        pw_thread_loop_get_time(s.loop, &deadline, wait);
        while (s.problem.empty() && ((sameWhileMoving && s.frames == s.lastCaptured) ||
                                     (beforeInput && s.arrivedNs <= s.inputNs)))
            if (pw_thread_loop_timed_wait_full(s.loop, &deadline) != 0) break;
    }
    s.lastCaptured = s.frames;
    const int64_t x1 = std::max<int64_t>(area.left, 0), x2 = std::min<int64_t>(area.right + 1, s.frameWidth);
    const int64_t y1 = std::max<int64_t>(area.top, 0), y2 = std::min<int64_t>(area.bottom + 1, s.frameHeight);
    if (s.pixels.size() >= size_t(s.frameWidth) * size_t(s.frameHeight) * 4)
        for (int64_t y = y1; y < y2 && x1 < x2; ++y)
            std::memcpy(picture.row(int32_t(y - area.top)) + (x1 - area.left) * 4,
                        s.pixels.data() + (y * s.frameWidth + x1) * 4, size_t(x2 - x1) * 4);
    pw_thread_loop_unlock(s.loop);
    return picture;
}

}  // namespace zandrel::platform
