/*
 * Loads pictures from PNG or BMP bytes and writes RGB PNG files. LoadPictureFile reads a
 * size-bounded file and hands its bytes to DecodePictureBytes, which picks the reader from the
 * leading signature. A PNG's declared dimensions are checked against side, byte and deflate limits
 * before any picture is allocated. SavePng repacks pixels into a tight RGB buffer and writes
 * through a file replacement that is committed only after libpng succeeds. Each failure comes back
 * as a message that starts with the path or name.
 */
#include "tools/common/PictureFile.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "imaging/BmpFile.h"
#include "imaging/FileBytes.h"
#include "platform/FileOpen.h"
#include "platform/FileReplacement.h"

namespace zandrel::tools {

namespace {

// Captures of real screens fit in this; the file is refused before anything is made.
constexpr size_t MaxFileBytes = Picture::MaxBytes + (size_t(1) << 20);
// Deflate turns one byte into at most 1032; a PNG cannot hold more pixel data than that
// many times its size, whatever its header declares.
constexpr uint64_t MaxDeflateRatio = 1032;

// The picture of a failure is null, and the message reads "name: reason".
PictureFileResult Fail(const std::string& path, const std::string& message) {
    return PictureFileResult{Picture(), path + ": " + message};
}

PictureFileResult ReadPng(const std::string& path, const std::vector<uint8_t>& bytes) {
    png_image image{};
    // The simplified libpng API needs the version set and the rest of the struct zeroed before the
    // first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return Fail(path, std::string("not a readable PNG file (") + image.message + ")");
    // Every check before the picture is made: a few bytes must not cost megabytes.
    const std::string size = std::to_string(image.width) + " x " + std::to_string(image.height);
    // Width times height is taken in 64 bits, so no product can wrap. The deflate bound counts a
    // filter byte a row plus at least one bit a pixel: a 100-byte file may hold 103,200 bytes, so
    // 800 x 800 (800 * 101 = 80,800) passes while 1000 x 1000 (1000 * 126 = 126,000) is refused,
    // if the earlier checks pass.
    std::string refused;
    if (image.width == 0 || image.height == 0 || image.width > uint32_t(MaxPictureSide) ||
        image.height > uint32_t(MaxPictureSide))
        refused = "picture size " + size + " out of range (at most " + std::to_string(MaxPictureSide) + " x " +
                  std::to_string(MaxPictureSide) + ")";
    else if (uint64_t(image.width) * image.height * 4 > Picture::MaxBytes)
        refused = "picture size " + size + " too large";
    else if (uint64_t(image.height) * (1 + (uint64_t(image.width) + 7) / 8) > MaxDeflateRatio * bytes.size())
        refused = "picture size " + size + " is more than its " + std::to_string(bytes.size()) + " bytes can hold";
    if (!refused.empty()) {
        png_image_free(&image);
        return Fail(path, refused);
    }
    // Four bytes a pixel, the layout of the 32-bit picture made next, so libpng writes straight
    // into its rows at the picture's stride.
    image.format = PNG_FORMAT_BGRA;
    Picture picture = Picture::create(int32_t(image.width), int32_t(image.height), 32);
    if (!picture) {
        png_image_free(&image);
        return Fail(path, "picture too large");
    }
    if (!png_image_finish_read(&image, nullptr, picture.row(0), png_int_32(picture.stride()), nullptr))
        return Fail(path, std::string("damaged PNG data (") + image.message + ")");
    // The fourth byte of our 32-bit pixels is unused; the page is opaque.
    for (int32_t y = 0; y < picture.height(); ++y)
        for (int32_t x = 0; x < picture.width(); ++x) picture.row(y)[4 * x + 3] = 0;
    return PictureFileResult{std::move(picture), {}};
}

}  // namespace

// The limit is Picture::MaxBytes plus 1 MiB; the bytes are decoded under the path's name.
PictureFileResult LoadPictureFile(const std::string& path) {
    FileBytesResult file = ReadFileBytes(path, MaxFileBytes);
    if (!file.error.empty()) return Fail(path, file.error);
    return DecodePictureBytes(file.bytes, path);
}

PictureFileResult DecodePictureBytes(const std::vector<uint8_t>& bytes, const std::string& name) {
    // The eight-byte PNG signature is tested first, then the two letters "BM"; anything shorter or
    // else is refused.
    if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) return ReadPng(name, bytes);
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        BmpReadResult bmp = ReadBmp(bytes.data(), bytes.size());
        if (!bmp.error.empty()) return Fail(name, bmp.error);
        return PictureFileResult{std::move(bmp.picture), {}};
    }
    return Fail(name, "neither a PNG nor a BMP file");
}

bool SavePng(const Picture& picture, const std::string& path, std::string* error) {
    const auto fail = [&](const std::string& message) {
        if (error) *error = path + ": " + message;
        return false;
    };
    // A null picture, or one below 24 bits, is refused before any file is touched.
    if (!picture || picture.bitsPerPixel() < 24) return fail("only 24- and 32-bit pictures are written");
    // Rows are packed tight, width * 3 bytes with no padding, which is the row stride passed to
    // libpng below.
    std::vector<uint8_t> rgb(size_t(picture.width()) * picture.height() * 3);
    for (int32_t y = 0; y < picture.height(); ++y)
        for (int32_t x = 0; x < picture.width(); ++x) {
            // Each pixel goes through pixel(), so 24- and 32-bit pictures give the same R, G, B
            // order.
            const ColorRef c = picture.pixel(x, y);
            uint8_t* d = rgb.data() + (size_t(y) * picture.width() + x) * 3;
            d[0] = RedOf(c);
            d[1] = GreenOf(c);
            d[2] = BlueOf(c);
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width());
    image.height = png_uint_32(picture.height());
    image.format = PNG_FORMAT_RGB;
    // Replaced whole, never written through a link or left half written.
    platform::FileReplacement replacement(platform::Utf8Path(path), platform::FileAccess::AsUsual);
    // No stream means no new file could be made beside the target; the target is left as it was.
    if (!replacement.stream()) return fail("cannot write PNG (no new file can be made there)");
    if (!png_image_write_to_stdio(&image, replacement.stream(), 0, rgb.data(), png_int_32(picture.width() * 3), nullptr))
        return fail(std::string("cannot write PNG (") + image.message + ")");
    if (!replacement.commit()) return fail("cannot write PNG (" + replacement.error() + ")");
    return true;
}

}  // namespace zandrel::tools
