/*
 * Holds one image in a single block laid out as a BMP header, then the palette, then bottom-up
 * rows; the block is either owned through ownedBlock_ or borrowed as a view of another image.
 * Create sizes the block, allocates it and writes the header. LoadFromBitmap and ToBitmap convert
 * to and from Picture, reversing the row order. The pixel accessors take storage coordinates and
 * branch on 1-, 4-, 8- or 24-bit depth. FlipRows and MirrorColumns build a fresh image and move it
 * in with TakeOver, and Encode writes through a DibImageBmp view that shares the block.
 */
#include "imaging/DibImage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/FileOpen.h"
#include "platform/FileReplacement.h"

namespace zandrel {

namespace {

// 96 dots per inch in pixels per metre, rounded.
constexpr int32_t ScreenPelsPerMeter = int32_t(96 * 10000 / 254.0 + 0.5);

// Images larger than this are refused as an allocation failure: the 32-bit image
// size field could not describe them.
constexpr uint64_t MaxImageBytes = uint64_t(1) << 30;

// Stores the value little-endian whatever the host byte order, as the BMP header requires.
void PutLe16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void PutLe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

}  // namespace

DibImage::DibImage(uint32_t formatId)
    : xPelsPerMeter_(ScreenPelsPerMeter), yPelsPerMeter_(ScreenPelsPerMeter), formatId_(formatId) {}

DibImage::~DibImage() { Destroy(); }

void DibImage::SetLastError(const char* message) {
    std::snprintf(lastError_, sizeof lastError_, "%s", message);
}

bool DibImage::Destroy() {
    // A view must not free or replace the owner's block, so Create, LoadFromBitmap and TakeOver
    // all fail on a view.
    if (viewOf_) return false;
    ownedBlock_.reset();
    block_ = nullptr;
    pixels_ = nullptr;
    return true;
}

uint8_t* DibImage::Create(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t formatId) {
    if (!Destroy()) return nullptr;
    if (width == 0 || height == 0) {
        SetLastError("DibImage::Create : width and height must be greater than zero");
        return nullptr;
    }
    uint16_t bits = 24;
    // Requested depths are rounded up to 1, 4, 8 or 24 bits: 2 becomes 4, and both 16 and 32
    // become 24.
    if (bitsPerPixel <= 1) bits = 1;
    else if (bitsPerPixel <= 4) bits = 4;
    else if (bitsPerPixel <= 8) bits = 8;

    width_ = int32_t(width);
    height_ = int32_t(height);
    bitCount_ = bits;
    planes_ = 1;
    compression_ = 0;
    // Paletted depths get a full palette: 2 entries for 1 bit, 16 for 4 bits, 256 for 8 bits.
    clrUsed_ = bits == 24 ? 0 : (1u << bits);
    clrImportant_ = 0;
    formatId_ = formatId;
    // Each row is padded to a multiple of 4 bytes. A 24-bit row 5 pixels wide is 120 bits, which
    // becomes (120 + 31) / 32 = 4 words, or 16 bytes; a 1-bit row 10 pixels wide is 4 bytes.
    const uint64_t stride = ((uint64_t(width) * bits + 31) / 32) * 4;
    const uint64_t imageBytes = stride * height;
    stride_ = uint32_t(stride);
    sizeImage_ = uint32_t(imageBytes);
    // The cached nearest-colour lookup belonged to the old palette.
    cacheValid_ = false;

    uint8_t* block = nullptr;
    // Oversized requests leave block null and fail with the allocation message below.
    if (width <= uint32_t(INT32_MAX) && height <= uint32_t(INT32_MAX) && imageBytes <= MaxImageBytes)
        block = new (std::nothrow) uint8_t[HeaderSize + imageBytes + PaletteBytes()];
    if (!block) {
        SetLastError("DibImage::Create can't allocate memory");
        return nullptr;
    }
    ownedBlock_.reset(block);
    block_ = block;
    // The palette starts all black. The pixel bytes are left uninitialised, so callers fill every
    // row.
    std::memset(block_ + HeaderSize, 0, PaletteBytes());
    WriteHeaderIntoBlock();
    pixels_ = block_ + HeaderSize + PaletteBytes();
    return block_;
}

void DibImage::WriteHeaderIntoBlock() {
    if (!block_) return;
    PutLe32(block_ + 0, HeaderSize);
    PutLe32(block_ + 4, uint32_t(width_));
    PutLe32(block_ + 8, uint32_t(height_));
    PutLe16(block_ + 12, planes_);
    PutLe16(block_ + 14, bitCount_);
    PutLe32(block_ + 16, compression_);
    PutLe32(block_ + 20, sizeImage_);
    PutLe32(block_ + 24, uint32_t(xPelsPerMeter_));
    PutLe32(block_ + 28, uint32_t(yPelsPerMeter_));
    PutLe32(block_ + 32, clrUsed_);
    PutLe32(block_ + 36, clrImportant_);
}

bool DibImage::LoadFromBitmap(const Picture& bitmap) {
    if (!Destroy()) return false;
    if (bitmap.isNull()) return false;
    if (!Create(uint32_t(bitmap.width()), uint32_t(bitmap.height()), bitmap.bitsPerPixel(), FormatNone))
        return false;
    // The picture's rows are top-down; the block's are bottom-up.
    const int32_t w = width_;
    for (int32_t y = 0; y < height_; ++y) {
        const uint8_t* src = bitmap.row(y);
        // Picture row y goes to storage row height - 1 - y, so the top picture row becomes the
        // last row in memory.
        uint8_t* dst = RowBits(uint32_t(height_ - 1 - y));
        if (bitCount_ == 24) {
            if (bitmap.bitsPerPixel() == 32) {
                for (int32_t x = 0; x < w; ++x) std::memcpy(dst + 3 * x, src + 4 * x, 3);
            } else {
                std::memcpy(dst, src, size_t(3) * w);
            }
            // Zeroing the row padding keeps the block's bytes fully defined for Encode and for
            // Checksum-style readers of the raw rows.
            std::memset(dst + size_t(3) * w, 0, stride_ - size_t(3) * w);
        } else {
            // For paletted depths the packed rows are copied as they are, limited to the shorter
            // of the two strides.
            std::memcpy(dst, src, std::min<size_t>(stride_, bitmap.stride()));
        }
    }
    if (IsPaletted()) {
        const auto& palette = bitmap.palette();
        SetPaletteColors(palette.data(), uint32_t(palette.size()));
    }
    return true;
}

uint8_t* DibImage::RowBits(uint32_t row) const {
    if (!block_ || row >= uint32_t(height_)) return nullptr;
    return pixels_ + size_t(row) * stride_;
}

RgbQuad DibImage::PaletteColor(uint8_t index) const {
    // Out-of-range indices, and true-colour images, read as all-zero black.
    if (!block_ || !IsPaletted() || index >= clrUsed_) return RgbQuad{};
    const uint8_t* entry = block_ + HeaderSize + 4 * size_t(index);
    return RgbQuad{entry[0], entry[1], entry[2], entry[3]};
}

void DibImage::SetPaletteColors(const RgbQuad* entries, uint32_t count) {
    if (!block_ || !IsPaletted() || !entries) return;
    const size_t bytes = std::min<size_t>(size_t(4) * count, PaletteBytes());
    std::memcpy(block_ + HeaderSize, entries, bytes);
    cacheValid_ = false;
}

uint8_t DibImage::ReadIndex(int32_t x, int32_t y) const {
    if (!block_ || !IsPaletted()) return 0;
    if (!IsInside(x, y)) return pixels_[0];
    const uint8_t* row = RowBits(uint32_t(y));
    switch (bitCount_) {
    case 8: return row[x];
    case 4: return (x % 2 == 0) ? uint8_t(row[x / 2] >> 4) : uint8_t(row[x / 2] & 0x0F);
    default: return uint8_t((row[x / 8] >> (7 - x % 8)) & 1);
    }
}

void DibImage::WriteIndex(int32_t x, int32_t y, uint8_t index) {
    if (!block_ || !IsPaletted() || !IsInside(x, y)) return;
    uint8_t* row = RowBits(uint32_t(y));
    switch (bitCount_) {
    case 8: row[x] = index; break;
    case 4: {
        uint8_t& b = row[x / 2];
        // An even x occupies the high nibble and an odd x the low nibble; the other nibble of the
        // byte is kept.
        b = (x % 2 == 0) ? uint8_t((b & 0x0F) | ((index & 0x0F) << 4)) : uint8_t((b & 0xF0) | (index & 0x0F));
        break;
    }
    default: {
        // Bit 7 holds the leftmost pixel of each byte: x = 9 sets mask 0x40 in byte 1.
        const uint8_t mask = uint8_t(0x80 >> (x % 8));
        row[x / 8] = (index & 1) ? uint8_t(row[x / 8] | mask) : uint8_t(row[x / 8] & ~mask);
    }
    }
}

RgbQuad DibImage::ReadPixel(int32_t x, int32_t y) const {
    if (!block_) return RgbQuad{};
    // Coordinates outside the image read the pixel at (0, 0), which exists whenever block_ is set,
    // because Create refuses zero sizes.
    if (!IsInside(x, y)) return ReadPixel(0, 0);
    if (IsPaletted()) return PaletteColor(ReadIndex(x, y));
    const uint8_t* p = RowBits(uint32_t(y)) + 3 * size_t(x);
    return RgbQuad{p[0], p[1], p[2], 0};
}

void DibImage::WritePixel(int32_t x, int32_t y, ColorRef color) {
    if (!block_ || !IsInside(x, y)) return;
    const RgbQuad q = ToRgbQuad(color);
    if (IsPaletted()) {
        // Paletted images store the nearest palette entry, not the exact colour.
        WriteIndex(x, y, NearestPaletteIndex(q));
        return;
    }
    uint8_t* p = RowBits(uint32_t(y)) + 3 * size_t(x);
    p[0] = q.blue;
    p[1] = q.green;
    p[2] = q.red;
}

uint8_t DibImage::NearestPaletteIndex(RgbQuad color) {
    if (!block_ || !IsPaletted()) return 0;
    // The cache remembers one colour and its answer. Create and SetPaletteColors invalidate it.
    if (cacheValid_ && cachedColor_ == color) return cachedIndex_;
    // Only the important colours are searched when clrImportant_ is set, and never more than
    // clrUsed_.
    const uint32_t n = std::min(clrImportant_ != 0 ? clrImportant_ : clrUsed_, clrUsed_);
    // The start value exceeds the largest possible distance, 3 * 255 * 255 = 195075, so the first
    // entry always becomes the initial best. Ties keep the lower index.
    long best = 200000;
    uint8_t bestIndex = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const RgbQuad e = PaletteColor(uint8_t(i));
        const long db = long(e.blue) - color.blue, dg = long(e.green) - color.green, dr = long(e.red) - color.red;
        const long distance = db * db + dg * dg + dr * dr;
        if (distance < best) {
            best = distance;
            bestIndex = uint8_t(i);
            if (distance == 0) break;
        }
    }
    cachedColor_ = color;
    cachedIndex_ = bestIndex;
    cacheValid_ = true;
    return bestIndex;
}

bool DibImage::FlipRows() {
    if (!block_) return false;
    DibImage copy(formatId_);
    if (!copy.Create(uint32_t(width_), uint32_t(height_), bitCount_, formatId_)) return false;
    // The copy clips the count to its own palette size and ignores the call when the image is
    // 24-bit.
    copy.SetPaletteColors(reinterpret_cast<const RgbQuad*>(block_ + HeaderSize), 256);
    for (int32_t i = 0; i < height_; ++i)
        std::memcpy(copy.RowBits(uint32_t(i)), RowBits(uint32_t(height_ - 1 - i)), stride_);
    // The copy's block moves into this image, and the old block is freed.
    return TakeOver(copy);
}

bool DibImage::MirrorColumns() {
    if (!block_) return false;
    DibImage copy(formatId_);
    if (!copy.Create(uint32_t(width_), uint32_t(height_), bitCount_, formatId_)) return false;
    copy.SetPaletteColors(reinterpret_cast<const RgbQuad*>(block_ + HeaderSize), 256);
    for (int32_t y = 0; y < height_; ++y) {
        const uint8_t* src = RowBits(uint32_t(y));
        uint8_t* dst = copy.RowBits(uint32_t(y));
        // The row is cleared first: WriteIndex merges sub-byte pixels into existing bits, and the
        // padding has to stay zero.
        std::memset(dst, 0, stride_);
        for (int32_t i = 0; i < width_; ++i) {
            const int32_t from = width_ - 1 - i;
            if (bitCount_ == 24) std::memcpy(dst + 3 * size_t(i), src + 3 * size_t(from), 3);
            else if (bitCount_ == 8) dst[i] = src[from];
            else copy.WriteIndex(i, y, ReadIndex(from, y));
        }
    }
    return TakeOver(copy);
}

void DibImage::ClearState() {
    width_ = height_ = 0;
    planes_ = bitCount_ = 0;
    compression_ = sizeImage_ = 0;
    xPelsPerMeter_ = yPelsPerMeter_ = 0;
    clrUsed_ = clrImportant_ = 0;
    stride_ = 0;
    formatId_ = 0;
    block_ = nullptr;
    pixels_ = nullptr;
    viewOf_ = nullptr;
    lastError_[0] = '\0';
    cachedColor_ = RgbQuad{};
    cachedIndex_ = 0;
    cacheValid_ = false;
}

// Moves the other image's block and state here, then clears the other so that its destructor frees
// nothing. If other is a view, this becomes a view of the same owner.
bool DibImage::TakeOver(DibImage& other) {
    if (&other == this) return true;
    if (!Destroy()) return false;
    width_ = other.width_;
    height_ = other.height_;
    planes_ = other.planes_;
    bitCount_ = other.bitCount_;
    compression_ = other.compression_;
    sizeImage_ = other.sizeImage_;
    xPelsPerMeter_ = other.xPelsPerMeter_;
    yPelsPerMeter_ = other.yPelsPerMeter_;
    clrUsed_ = other.clrUsed_;
    clrImportant_ = other.clrImportant_;
    stride_ = other.stride_;
    formatId_ = other.formatId_;
    ownedBlock_ = std::move(other.ownedBlock_);
    block_ = other.block_;
    pixels_ = other.pixels_;
    viewOf_ = other.viewOf_;
    std::memcpy(lastError_, other.lastError_, sizeof lastError_);
    cachedColor_ = other.cachedColor_;
    cachedIndex_ = other.cachedIndex_;
    cacheValid_ = other.cacheValid_;
    other.ClearState();
    return true;
}

Picture DibImage::ToBitmap() const {
    if (!block_) return Picture();
    Picture picture = Picture::create(width_, height_, bitCount_);
    if (!picture) return picture;
    // Rows go back to top-down order; the copy is limited to the shorter of the two strides.
    const size_t rowBytes = std::min<size_t>(stride_, picture.stride());
    for (int32_t y = 0; y < height_; ++y)
        std::memcpy(picture.row(y), RowBits(uint32_t(height_ - 1 - y)), rowBytes);
    auto& palette = picture.palette();
    // Palette entries beyond clrUsed_ keep whatever Picture::create gave them.
    for (size_t i = 0; i < palette.size() && i < clrUsed_; ++i) palette[i] = PaletteColor(uint8_t(i));
    return picture;
}

bool DibImage::SaveBmp(const char* path, uint32_t formatId) {
    if (!path) return false;
    // Replaced whole, never written through a link or left half written.
    platform::FileReplacement replacement(platform::Utf8Path(path), platform::FileAccess::AsUsual);
    if (!replacement.stream()) return false;
    StdioFile file(replacement.stream());
    // The replacement is committed only after Encode succeeds.
    return Encode(&file, formatId) && replacement.commit();
}

void DibImage::ShareFrom(const DibImage& owner) {
    // The Destroy result is ignored, and formatId_, lastError_ and the palette cache are not
    // copied, so a DibImageBmp view keeps FormatBmp.
    Destroy();
    width_ = owner.width_;
    height_ = owner.height_;
    planes_ = owner.planes_;
    bitCount_ = owner.bitCount_;
    compression_ = owner.compression_;
    sizeImage_ = owner.sizeImage_;
    xPelsPerMeter_ = owner.xPelsPerMeter_;
    yPelsPerMeter_ = owner.yPelsPerMeter_;
    clrUsed_ = owner.clrUsed_;
    clrImportant_ = owner.clrImportant_;
    stride_ = owner.stride_;
    block_ = owner.block_;
    pixels_ = owner.pixels_;
    viewOf_ = &owner;
}

bool DibImage::Encode(ByteFile* file, uint32_t formatId) {
    // Only FormatBmp is accepted. The formatId argument decides this, not the image's own
    // formatId_.
    if (formatId != FormatBmp) {
        SetLastError("Encode: Unknown format");
        return false;
    }
    DibImageBmp view;
    view.ShareFrom(*this);
    const bool ok = view.Encode(file);
    // The view's error is copied back, so LastError() on this image explains the failure.
    if (!ok) SetLastError(view.LastError());
    return ok;
}

bool DibImageBmp::Encode(ByteFile* file) {
    if (!file) {
        SetLastError("null file handler");
        return false;
    }
    if (!IsValid()) {
        SetLastError("null image!!!");
        return false;
    }
    const uint32_t blockBytes = HeaderSize + ImageSize() + PaletteBytes();
    uint8_t fileHeader[14] = {'B', 'M'};
    // Worked example for a 24-bit image 5 by 2: stride 16, image 32 bytes, block 40 + 32 = 72,
    // file size 86, pixel offset 54.
    PutLe32(fileHeader + 2, blockBytes + 14);
    PutLe16(fileHeader + 6, 0);
    PutLe16(fileHeader + 8, 0);
    PutLe32(fileHeader + 10, PaletteBytes() + HeaderSize + 14);
    // Refreshes the header bytes from the current fields before the block goes out.
    WriteHeaderIntoBlock();
    // A short write (a full disk, a closed stream) is a failed save, not a success.
    if (file->Write(fileHeader, 14, 1) != 1 || file->Write(Block(), blockBytes, 1) != 1) {
        SetLastError("write failed");
        return false;
    }
    return true;
}

}  // namespace zandrel
