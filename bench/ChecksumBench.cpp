// The region checksum of a 100 x 100 capture against the byte-by-byte table loop.
#include <benchmark/benchmark.h>

#include <array>

#include "BenchPictures.h"
#include "imaging/Checksum.h"
#include "imaging/Frame.h"

namespace zandrel::bench {
namespace {

const Picture& Region() {
    static const Picture region = [] {
        // Built once and shared by both benchmarks, so neither of them times the crop.
        return Crop(NoisyCapture(), Rect{300, 200, 399, 299});
    }();
    return region;
}

// The reference checksum: a reflected CRC-32 table built once, fed the first three bytes of each
// four-byte pixel, so the region is read as 32-bit.
uint32_t BytewiseChecksum(const Picture& p) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t out = 0xFFFFFFFF;
    for (int32_t y = 0; y < p.height(); ++y) {
        const uint8_t* row = p.row(y);
        for (int32_t x = 0; x < p.width(); ++x)
            for (int c = 0; c < 3; ++c) out = ~(table[(out ^ row[4 * x + c]) & 0xFF] ^ (out >> 8));
    }
    return out;
}

void Checksum(benchmark::State& state) {
    // The expected value is computed once, outside the timed loop; the last result is compared
    // after the loop, and a mismatch marks the run as failed instead of stopping it.
    uint32_t expected = BytewiseChecksum(Region()), out = 0;
    for (auto _ : state) {
        PictureChecksum(Region(), out);
        benchmark::DoNotOptimize(out);
    }
    if (out != expected) state.SkipWithError("checksums differ");
}

void BytewiseTableLoop(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(BytewiseChecksum(Region()));
}

BENCHMARK(Checksum)->Unit(benchmark::kMicrosecond);
BENCHMARK(BytewiseTableLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zandrel::bench
