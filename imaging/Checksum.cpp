// The update is the CRC-32 register step with a complement after every byte. The
// register step is linear over GF(2), so eight steps with complements equal eight plain
// steps (done at once with slicing-by-8 tables) followed by one constant xor.
#include "imaging/Checksum.h"

#include <array>
#include <cstring>
#include <vector>


namespace zandrel {

namespace {

struct Tables {
    std::array<std::array<uint32_t, 256>, 8> t{};
    uint32_t afterEightZeros = 0;  // the complements' share of eight steps

    Tables() {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        for (uint32_t i = 0; i < 256; ++i)
            for (int s = 1; s < 8; ++s) t[size_t(s)][i] = (t[size_t(s) - 1][i] >> 8) ^ t[0][t[size_t(s) - 1][i] & 0xFF];
        uint32_t v = 0;
        for (int k = 0; k < 8; ++k) v = ~(t[0][v & 0xFF] ^ (v >> 8));
        afterEightZeros = v;
    }
};

const Tables& tables() {
    static const Tables instance;
    return instance;
}

inline uint32_t Step(uint32_t out, uint8_t b, const Tables& tb) { return ~(tb.t[0][(out ^ b) & 0xFF] ^ (out >> 8)); }

uint32_t Feed(uint32_t out, const uint8_t* bytes, size_t n, const Tables& tb) {
    size_t k = 0;
    for (; k + 8 <= n; k += 8) {
        const uint8_t* b = bytes + k;
        const uint32_t lo = out ^ (uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
        out = tb.t[7][lo & 0xFF] ^ tb.t[6][(lo >> 8) & 0xFF] ^ tb.t[5][(lo >> 16) & 0xFF] ^ tb.t[4][lo >> 24] ^
              tb.t[3][b[4]] ^ tb.t[2][b[5]] ^ tb.t[1][b[6]] ^ tb.t[0][b[7]];
        out ^= tb.afterEightZeros;
    }
    for (; k < n; ++k) out = Step(out, bytes[k], tb);
    return out;
}

}  // namespace

bool PictureChecksum(const Picture& picture, uint32_t& out) {
    out = 0xFFFFFFFF;
    if (picture.isNull()) return false;
    if (picture.isPaletted()) return true;
    const Tables& tb = tables();
    const size_t rowBytes = size_t(3) * picture.width();
    std::vector<uint8_t> packed;
    if (picture.bitsPerPixel() == 32) packed.resize(rowBytes + 1);
    for (int32_t y = 0; y < picture.height(); ++y) {
        const uint8_t* row = picture.row(y);
        if (picture.bitsPerPixel() == 32) {
            // Four bytes at a time: each copy's fourth byte is overwritten by the next pixel.
            uint8_t* d = packed.data();
            for (int32_t x = 0; x < picture.width(); ++x) std::memcpy(d + 3 * size_t(x), row + 4 * size_t(x), 4);
            row = d;
        }
        out = Feed(out, row, rowBytes, tb);
    }
    return true;
}

uint32_t ChecksumOf(const Picture& picture) {
    uint32_t checksum = 0xFFFFFFFF;
    PictureChecksum(picture, checksum);
    return checksum;
}

}  // namespace zandrel
