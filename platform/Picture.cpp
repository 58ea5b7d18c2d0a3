/*
 * Holds a picture as rows of pixels, either owned in bits_ or borrowed and kept alive by keeper_,
 * with data_ pointing at whichever is used. create makes owned, zeroed pictures at 1, 4, 8, 24 or
 * 32 bits per pixel, with a zeroed palette for the paletted depths. lend wraps 32-bit pixels that
 * another owner holds. clone gives an owned copy. Coordinates outside the picture give null rows
 * and 0 pixels.
 */
#include "platform/Picture.h"

#include <utility>

namespace zandrel::platform {

Picture::Picture(Picture&& other) noexcept { *this = std::move(other); }

Picture& Picture::operator=(Picture&& other) noexcept {
    if (this != &other) {
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        bitsPerPixel_ = std::exchange(other.bitsPerPixel_, 0);
        stride_ = std::exchange(other.stride_, 0);
        bits_ = std::move(other.bits_);
        // The pointer is exchanged so that the source no longer points at the moved bytes; the
        // clears below leave the source an empty picture.
        data_ = std::exchange(other.data_, nullptr);
        keeper_ = std::move(other.keeper_);
        palette_ = std::move(other.palette_);
        other.bits_.clear();
        other.keeper_.reset();
        other.palette_.clear();
    }
    return *this;
}

uint32_t Picture::strideFor(int32_t width, uint16_t bitsPerPixel) {
    // Rows are padded to whole 4-byte words: width 3 at 24 bits is 72 bits, (72 + 31) / 32 = 3
    // words, 12 bytes.
    return uint32_t(((uint64_t(width) * bitsPerPixel + 31) / 32) * 4);
}

Picture Picture::create(int32_t width, int32_t height, uint16_t bitsPerPixel) {
    Picture p;
    if (width < 1 || height < 1) return p;
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return p;
    const uint64_t stride = strideFor(width, bitsPerPixel);
    // The product is taken in 64 bits, so a huge width times height is refused by MaxBytes rather
    // than wrapping round.
    if (stride * uint64_t(height) > MaxBytes) return p;
    p.width_ = width;
    p.height_ = height;
    p.bitsPerPixel_ = bitsPerPixel;
    p.stride_ = uint32_t(stride);
    p.bits_.assign(size_t(stride) * size_t(height), 0);
    p.data_ = p.bits_.data();
    if (bitsPerPixel <= 8) p.palette_.assign(size_t(1) << bitsPerPixel, RgbQuad{});
    return p;
}

Picture Picture::lend(int32_t width, int32_t height, uint32_t stride, uint8_t* bits, std::shared_ptr<void> keeper) {
    Picture p;
    if (width < 1 || height < 1 || !bits || stride % 4 != 0 || stride < strideFor(width, 32)) return p;
    if (uint64_t(stride) * uint64_t(height) > MaxBytes) return p;
    p.width_ = width;
    p.height_ = height;
    p.bitsPerPixel_ = 32;
    p.stride_ = stride;
    p.data_ = bits;
    p.keeper_ = std::move(keeper);
    return p;
}

Picture Picture::clone() const {
    Picture p;
    p.width_ = width_;
    p.height_ = height_;
    p.bitsPerPixel_ = bitsPerPixel_;
    p.stride_ = stride_;
    // A lent picture's bytes are copied as well, so the clone needs no keeper.
    if (data_) p.bits_.assign(data_, data_ + size_t(stride_) * size_t(height_));
    p.data_ = p.bits_.empty() ? nullptr : p.bits_.data();
    p.palette_ = palette_;
    return p;
}

void Picture::reset() { *this = Picture(); }

uint8_t* Picture::row(int32_t y) {
    if (y < 0 || y >= height_) return nullptr;
    return data_ + size_t(y) * stride_;
}

const uint8_t* Picture::row(int32_t y) const {
    if (y < 0 || y >= height_) return nullptr;
    return data_ + size_t(y) * stride_;
}

ColorRef Picture::pixel(int32_t x, int32_t y) const {
    const uint8_t* r = row(y);
    if (!r || x < 0 || x >= width_) return 0;
    switch (bitsPerPixel_) {
    case 32: return Rgb(r[4 * x + 2], r[4 * x + 1], r[4 * x]);
    case 24: return Rgb(r[3 * x + 2], r[3 * x + 1], r[3 * x]);
    default: break;
    }
    unsigned index = 0;
    // Direct-colour pixels are stored blue, green, red; at 4 bits the even pixel is the high
    // nibble, and at 1 bit pixel 0 is the top bit of its byte.
    if (bitsPerPixel_ == 8) index = r[x];
    else if (bitsPerPixel_ == 4) index = (x % 2 == 0) ? (r[x / 2] >> 4) : (r[x / 2] & 0x0F);
    else index = (r[x / 8] >> (7 - x % 8)) & 1;
    return index < palette_.size() ? ToColorRef(palette_[index]) : 0;
}

void Picture::setPixel(int32_t x, int32_t y, ColorRef color) {
    uint8_t* r = row(y);
    // Paletted pictures are left unchanged, and so fill has no effect on them.
    if (!r || x < 0 || x >= width_ || bitsPerPixel_ < 24) return;
    uint8_t* p = r + size_t(x) * (bitsPerPixel_ / 8);
    p[0] = BlueOf(color);
    p[1] = GreenOf(color);
    p[2] = RedOf(color);
}

void Picture::fill(ColorRef color) {
    for (int32_t y = 0; y < height_; ++y)
        for (int32_t x = 0; x < width_; ++x) setPixel(x, y, color);
}

}  // namespace zandrel::platform
