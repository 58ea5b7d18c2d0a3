// The image buffer: one block laid out as a BMP device-independent bitmap (40-byte
// header, palette, rows bottom-up padded to 4 bytes, 24-bit pixels as blue, green,
// red). Analysis code walks the rows of the block directly.
//
// Coordinates here are storage coordinates: y = 0 is the bottom row, the first one in
// memory. Failures are false or null results plus LastError(); nothing throws.
#pragma once

#include <cstdint>
#include <memory>

#include "imaging/ByteFile.h"
#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace zandrel {

class DibImage {
public:
    static constexpr uint32_t HeaderSize = 40;
    static constexpr uint32_t FormatNone = 0;
    static constexpr uint32_t FormatBmp = 1;

    explicit DibImage(uint32_t formatId = FormatNone);
    virtual ~DibImage();
    DibImage(const DibImage&) = delete;
    DibImage& operator=(const DibImage&) = delete;

    uint8_t* Create(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t formatId);
    bool Destroy();
    bool LoadFromBitmap(const Picture& bitmap);
    bool IsValid() const { return block_ != nullptr; }

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    uint32_t RowStride() const { return stride_; }
    uint16_t BitsPerPixel() const { return bitCount_; }
    uint32_t ColorsUsed() const { return clrUsed_; }
    uint32_t ImageSize() const { return sizeImage_; }
    uint32_t FormatId() const { return formatId_; }
    uint8_t* RowBits(uint32_t row) const;
    const uint8_t* Block() const { return block_; }

    bool IsPaletted() const { return clrUsed_ != 0; }
    RgbQuad PaletteColor(uint8_t index) const;
    void SetPaletteColors(const RgbQuad* entries, uint32_t count);
    uint8_t ReadIndex(int32_t x, int32_t y) const;
    void WriteIndex(int32_t x, int32_t y, uint8_t index);
    RgbQuad ReadPixel(int32_t x, int32_t y) const;
    void WritePixel(int32_t x, int32_t y, ColorRef color);
    uint8_t NearestPaletteIndex(RgbQuad color);

    bool FlipRows();
    bool MirrorColumns();
    bool TakeOver(DibImage& other);
    Picture ToBitmap() const;

    bool SaveBmp(const char* path, uint32_t formatId);  // path in UTF-8
    bool Encode(ByteFile* file, uint32_t formatId);
    const char* LastError() const { return lastError_; }

protected:
    void SetLastError(const char* message);
    // Makes this image a view of the owner's block; a view never frees it.
    void ShareFrom(const DibImage& owner);
    void WriteHeaderIntoBlock();
    uint32_t PaletteBytes() const { return 4 * clrUsed_; }

private:
    bool IsInside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    void ClearState();

    // Header fields.
    int32_t width_ = 0;
    int32_t height_ = 0;
    uint16_t planes_ = 1;
    uint16_t bitCount_ = 0;
    uint32_t compression_ = 0;
    uint32_t sizeImage_ = 0;
    int32_t xPelsPerMeter_;
    int32_t yPelsPerMeter_;
    uint32_t clrUsed_ = 0;
    uint32_t clrImportant_ = 0;

    uint32_t stride_ = 0;
    uint32_t formatId_;
    uint8_t* block_ = nullptr;
    std::unique_ptr<uint8_t[]> ownedBlock_;
    uint8_t* pixels_ = nullptr;
    const DibImage* viewOf_ = nullptr;
    char lastError_[256] = {};

    RgbQuad cachedColor_{};
    uint8_t cachedIndex_ = 0;
    bool cacheValid_ = false;
};

// The BMP encoder: writes one image as a Windows BMP file.
class DibImageBmp : public DibImage {
public:
    DibImageBmp() : DibImage(FormatBmp) {}
    using DibImage::Encode;
    bool Encode(ByteFile* file);
};

}  // namespace zandrel
