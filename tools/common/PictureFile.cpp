#include "tools/common/PictureFile.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "imaging/BmpFile.h"

namespace zandrel::tools {

namespace {

constexpr size_t MaxFileBytes = size_t(1) << 28;

PictureFileResult Fail(const std::string& path, const std::string& message) {
    return PictureFileResult{Picture(), path + ": " + message};
}

PictureFileResult ReadPng(const std::string& path, const std::vector<uint8_t>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return Fail(path, std::string("not a readable PNG file (") + image.message + ")");
    image.format = PNG_FORMAT_BGRA;
    if (image.width == 0 || image.height == 0 || image.width > 1u << 15 || image.height > 1u << 15) {
        png_image_free(&image);
        return Fail(path, "picture size out of range");
    }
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

PictureFileResult LoadPictureFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(path, "cannot open the file");
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || size_t(size) > MaxFileBytes) return Fail(path, "file too large");
    in.seekg(0);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) return ReadPng(path, bytes);
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        BmpReadResult bmp = ReadBmp(bytes.data(), bytes.size());
        if (!bmp.error.empty()) return Fail(path, bmp.error);
        return PictureFileResult{std::move(bmp.picture), {}};
    }
    return Fail(path, "neither a PNG nor a BMP file");
}

bool SavePng(const Picture& picture, const std::string& path, std::string* error) {
    const auto fail = [&](const std::string& message) {
        if (error) *error = path + ": " + message;
        return false;
    };
    if (!picture || picture.bitsPerPixel() < 24) return fail("only 24- and 32-bit pictures are written");
    std::vector<uint8_t> rgb(size_t(picture.width()) * picture.height() * 3);
    for (int32_t y = 0; y < picture.height(); ++y)
        for (int32_t x = 0; x < picture.width(); ++x) {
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
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), png_int_32(picture.width() * 3), nullptr))
        return fail(std::string("cannot write PNG (") + image.message + ")");
    return true;
}

}  // namespace zandrel::tools
