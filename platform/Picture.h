// The picture that crosses every boundary: what the desktop captures, what a template
// file decodes to, what the analysis functions hand back to their callers.
//
// A Picture owns its pixels and is move-only; the function that returns one hands it
// to the caller, and it is released when the caller's variable goes. A default
// Picture is "no picture" (a failed capture, a template that does not exist).
//
// Layout: rows top-down, each row padded to a multiple of 4 bytes. 32 and 24 bits
// per pixel store blue, green, red (and an unused byte at 32, which nothing reads and
// a capture may leave as the screen gave it); 8, 4 and 1 bits store palette indices
// (the leftmost pixel in the high bits) and carry a palette.
//
// A picture usually owns its pixels; a capture may instead lend it a frame of its own
// (shared memory the screen was read into), which goes back when the picture goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Geometry.h"

namespace zandrel::platform {

class Picture {
public:
    // Pictures larger than this many pixel bytes are refused (a malformed file or a
    // nonsensical size must not exhaust memory).
    static constexpr size_t MaxBytes = size_t(1) << 28;

    Picture() = default;
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // A picture of the given size with zeroed pixels (black, or palette index 0) and,
    // for 8 bits or fewer, a zeroed palette of 2^bits entries. Returns no picture for
    // a size below 1, an unsupported depth (not 1, 4, 8, 24, 32) or too many bytes.
    static Picture create(int32_t width, int32_t height, uint16_t bitsPerPixel);

    // A 32-bit picture over pixels lent by their owner: `bits` holds `height` rows of
    // `stride` bytes, which nobody changes while `keeper` lives; the picture holds
    // `keeper` and lets it go with its pixels. No picture for a size below 1, a stride
    // shorter than a row or not a multiple of 4, too many bytes or no bits.
    static Picture lend(int32_t width, int32_t height, uint32_t stride, uint8_t* bits, std::shared_ptr<void> keeper);

    // An explicit copy (owning its pixels); pictures are never copied behind the
    // caller's back.
    Picture clone() const;

    bool isNull() const { return width_ == 0; }
    explicit operator bool() const { return !isNull(); }
    void reset();

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    uint16_t bitsPerPixel() const { return bitsPerPixel_; }
    uint32_t stride() const { return stride_; }
    bool isPaletted() const { return bitsPerPixel_ <= 8 && width_ != 0; }

    // Row y counted from the top; null outside 0..height-1.
    uint8_t* row(int32_t y);
    const uint8_t* row(int32_t y) const;

    std::vector<RgbQuad>& palette() { return palette_; }
    const std::vector<RgbQuad>& palette() const { return palette_; }

    // Colour of a pixel, whatever the depth; black outside the picture.
    ColorRef pixel(int32_t x, int32_t y) const;
    // Sets a pixel of a 24- or 32-bit picture; nothing outside it or on paletted ones.
    void setPixel(int32_t x, int32_t y, ColorRef color);
    // Fills a 24- or 32-bit picture with one colour.
    void fill(ColorRef color);

    static uint32_t strideFor(int32_t width, uint16_t bitsPerPixel);

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    uint16_t bitsPerPixel_ = 0;
    uint32_t stride_ = 0;
    std::vector<uint8_t> bits_;      // owned pixels
    uint8_t* data_ = nullptr;        // the pixels, owned or lent
    std::shared_ptr<void> keeper_;   // what keeps lent pixels
    std::vector<RgbQuad> palette_;
};

}  // namespace zandrel::platform

namespace zandrel {
using platform::Picture;
}
