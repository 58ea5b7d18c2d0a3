/*
 * Writes pictures through DibImage and reads BMP bytes straight into a Picture. ReadBmp checks the
 * signature, header size, dimensions, depth, compression, masks, palette and pixel extent against
 * the buffer before creating anything. It then copies the palette and each stored row unchanged,
 * reversing the row order of bottom-up files so that row 0 is the top.
 */
#include "imaging/BmpFile.h"

#include <cstring>

#include "imaging/DibImage.h"

namespace zandrel {

bool SaveBitmapFile(const Picture& bitmap, const char* path) {
    DibImage image;
    image.LoadFromBitmap(bitmap);
    return image.SaveBmp(path, DibImage::FormatBmp);
}

// A null stream or a picture DibImage cannot load fails before encoding; the wrapper leaves the
// stream open.
bool WriteBitmap(const Picture& bitmap, std::FILE* stream) {
    if (!stream) return false;
    DibImage image;
    if (!image.LoadFromBitmap(bitmap)) return false;
    StdioFile file(stream);
    return image.Encode(&file, DibImage::FormatBmp);
}

namespace {

// Little-endian reads; callers have already checked that the bytes lie inside the buffer.
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

BmpReadResult Fail(const std::string& message) { return BmpReadResult{Picture(), "BMP: " + message}; }

}  // namespace

BmpReadResult ReadBmp(const uint8_t* data, size_t size) {
    // 54 bytes: the 14-byte file header plus the smallest, 40-byte, info header read below.
    if (!data || size < 14 + 40) return Fail("file too short for its headers");
    if (data[0] != 'B' || data[1] != 'M') return Fail("not a BMP file (no \"BM\" signature)");
    const uint32_t pixelOffset = Le32(data + 10);
    const uint8_t* info = data + 14;
    const uint32_t headerSize = Le32(info);
    // size is at least 54 here, so size - 14 cannot wrap.
    if (headerSize < 40 || headerSize > size - 14) return Fail("unsupported or truncated info header");
    const int32_t width = int32_t(Le32(info + 4));
    const int32_t rawHeight = int32_t(Le32(info + 8));
    const uint16_t planes = Le16(info + 12);
    const uint16_t bits = Le16(info + 14);
    const uint32_t compression = Le32(info + 16);
    uint32_t colors = Le32(info + 32);
    // INT32_MIN is refused because negating it for a top-down height would overflow.
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return Fail("invalid picture size");
    const bool topDown = rawHeight < 0;
    const int32_t height = topDown ? -rawHeight : rawHeight;
    if (width > MaxPictureSide || height > MaxPictureSide)
        return Fail("picture size " + std::to_string(width) + " x " + std::to_string(height) + " out of range (at most " +
                    std::to_string(MaxPictureSide) + " x " + std::to_string(MaxPictureSide) + ")");
    if (planes != 1) return Fail(std::to_string(planes) + " colour planes (a BMP has 1)");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return Fail("unsupported depth of " + std::to_string(bits) + " bits per pixel");
    if (compression != 0 && !(compression == 3 && bits == 32)) return Fail("compressed pictures are not supported");
    // Bit fields (compression 3): masks for red, green and blue after the 40-byte
    // header, inside a longer header or as 12 bytes of their own. Only the usual
    // layout, blue, green, red bytes, reads as the pixels say; any other is refused.
    uint64_t masksEnd = 14 + uint64_t(headerSize);
    if (compression == 3) {
        // A 40-byte header carries its masks in the 12 bytes after it; a longer header already
        // holds them, so the palette start moves only in the first case.
        if (headerSize == 40) masksEnd += 12;
        if (uint64_t(14) + 40 + 12 > size) return Fail("truncated bit-field masks");
        if (Le32(info + 40) != 0x00FF0000 || Le32(info + 44) != 0x0000FF00 || Le32(info + 48) != 0x000000FF)
            return Fail("bit-field masks other than red 0x00FF0000, green 0x0000FF00, blue 0x000000FF");
    }
    // Rows are padded to 4 bytes: width 10 at 24 bits is 240 bits, rounded up to 256, so each row
    // takes 32 bytes.
    const uint64_t stride = ((uint64_t(width) * bits + 31) / 32) * 4;
    if (stride * uint64_t(height) > Picture::MaxBytes) return Fail("picture too large");
    if (bits <= 8) {
        // A count of 0 means the full palette, for example 256 entries at 8 bits; deeper pictures
        // carry none.
        if (colors == 0) colors = 1u << bits;
        if (colors > (1u << bits)) return Fail("palette larger than the depth allows");
    } else {
        colors = 0;
    }
    const uint64_t paletteStart = masksEnd;
    if (paletteStart + 4 * uint64_t(colors) > size) return Fail("truncated palette");
    // Pixels may start after a gap but never before the palette ends.
    if (pixelOffset < paletteStart + 4 * uint64_t(colors)) return Fail("pixel data starts inside the headers");
    if (pixelOffset > size || uint64_t(pixelOffset) + stride * uint64_t(height) > size)
        return Fail("truncated pixel data");

    Picture picture = Picture::create(width, height, bits);
    if (!picture) return Fail("picture too large");
    for (uint32_t i = 0; i < colors; ++i) {
        const uint8_t* e = data + paletteStart + 4 * i;
        // Each palette entry keeps its stored byte order, with the fourth byte zeroed.
        picture.palette()[i] = RgbQuad{e[0], e[1], e[2], 0};
    }
    for (int32_t y = 0; y < height; ++y) {
        // Bottom-up files store the top row last: with height 3, output row 0 comes from stored
        // row 2.
        const int32_t stored = topDown ? y : height - 1 - y;
        std::memcpy(picture.row(y), data + pixelOffset + size_t(stored) * stride, size_t(stride));
    }
    return BmpReadResult{std::move(picture), {}};
}

}  // namespace zandrel
