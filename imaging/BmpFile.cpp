#include "imaging/BmpFile.h"

#include <cstring>

#include "imaging/DibImage.h"

namespace zandrel {

bool SaveBitmapFile(const Picture& bitmap, const char* path) {
    DibImage image;
    image.LoadFromBitmap(bitmap);
    return image.SaveBmp(path, DibImage::FormatBmp);
}

namespace {

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

BmpReadResult Fail(const std::string& message) { return BmpReadResult{Picture(), "BMP: " + message}; }

}  // namespace

BmpReadResult ReadBmp(const uint8_t* data, size_t size) {
    if (!data || size < 14 + 40) return Fail("file too short for its headers");
    if (data[0] != 'B' || data[1] != 'M') return Fail("not a BMP file (no \"BM\" signature)");
    const uint32_t pixelOffset = Le32(data + 10);
    const uint8_t* info = data + 14;
    const uint32_t headerSize = Le32(info);
    if (headerSize < 40 || headerSize > size - 14) return Fail("unsupported or truncated info header");
    const int32_t width = int32_t(Le32(info + 4));
    const int32_t rawHeight = int32_t(Le32(info + 8));
    const uint16_t bits = Le16(info + 14);
    const uint32_t compression = Le32(info + 16);
    uint32_t colors = Le32(info + 32);
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return Fail("invalid picture size");
    const bool topDown = rawHeight < 0;
    const int32_t height = topDown ? -rawHeight : rawHeight;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return Fail("unsupported depth of " + std::to_string(bits) + " bits per pixel");
    // 32-bit pictures may carry bit-field masks (compression 3) in the usual layout.
    if (compression != 0 && !(compression == 3 && bits == 32)) return Fail("compressed pictures are not supported");
    const uint64_t stride = ((uint64_t(width) * bits + 31) / 32) * 4;
    if (stride * uint64_t(height) > Picture::MaxBytes) return Fail("picture too large");
    if (bits <= 8) {
        if (colors == 0) colors = 1u << bits;
        if (colors > (1u << bits)) return Fail("palette larger than the depth allows");
    } else {
        colors = 0;
    }
    const uint64_t paletteStart = 14 + uint64_t(headerSize);
    if (paletteStart + 4 * uint64_t(colors) > size) return Fail("truncated palette");
    if (pixelOffset > size || uint64_t(pixelOffset) + stride * uint64_t(height) > size)
        return Fail("truncated pixel data");

    Picture picture = Picture::create(width, height, bits);
    if (!picture) return Fail("picture too large");
    for (uint32_t i = 0; i < colors; ++i) {
        const uint8_t* e = data + paletteStart + 4 * i;
        picture.palette()[i] = RgbQuad{e[0], e[1], e[2], 0};
    }
    for (int32_t y = 0; y < height; ++y) {
        const int32_t stored = topDown ? y : height - 1 - y;
        std::memcpy(picture.row(y), data + pixelOffset + size_t(stored) * stride, size_t(stride));
    }
    return BmpReadResult{std::move(picture), {}};
}

}  // namespace zandrel
