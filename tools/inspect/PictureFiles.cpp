/*
 * Loads a window capture from a file as a 32-bit picture, telling PNG from BMP by the file's
 * leading bytes, and writes a picture back as PNG or BMP according to the path's ending. PNG is
 * decoded in memory and encoded with libpng's simplified API, while BMP reading and writing go to
 * the imaging library's routines, with a BMP read widened to 32 bits pixel by pixel. Failures come
 * back as text, never as exceptions: on load an error string beside a null picture, on save a
 * non-empty string.
 */
#include "PictureFiles.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "imaging/BmpFile.h"

namespace zandrel::inspect {

namespace {

// Only the path's characters are lowered, so the tail must be given in lower case: ".png" matches
// "shot.PNG", while ".PNG" would match nothing.
bool EndsWith(const std::string& s, const std::string& tail) {
    if (s.size() < tail.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i]) return false;
    return true;
}

// Copies through pixel() and setPixel() one pixel at a time, so a paletted or 24-bit BMP comes out
// with the 32 bits per pixel that LoadedPicture promises.
Picture To32(const Picture& p) {
    Picture out = Picture::create(p.width(), p.height(), 32);
    for (int32_t y = 0; y < p.height(); ++y)
        for (int32_t x = 0; x < p.width(); ++x) out.setPixel(x, y, p.pixel(x, y));
    return out;
}

LoadedPicture DecodePng(const std::vector<uint8_t>& bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return {Picture(), std::string("not a readable PNG file: ") + image.message};
    // Each side is capped before the row buffer is sized from width * 3 * height, and the image is
    // released here because finish_read, which would release it, is never reached.
    if (image.width > 65535 || image.height > 65535) {
        png_image_free(&image);
        return {Picture(), "the PNG picture is too large"};
    }
    // Transparent pixels are composed onto black, as a capture has no transparency.
    png_color black{0, 0, 0};
    // Three bytes per pixel in blue, green, red order, rows packed with a stride of width * 3, so
    // a 100-pixel-wide picture gives 300-byte rows.
    image.format = PNG_FORMAT_BGR;
    std::vector<uint8_t> rows(size_t(image.width) * 3 * image.height);
    if (!png_image_finish_read(&image, &black, rows.data(), int32_t(image.width * 3), nullptr))
        return {Picture(), std::string("not a readable PNG file: ") + image.message};
    Picture p = Picture::create(int32_t(image.width), int32_t(image.height), 32);
    if (!p) return {Picture(), "the PNG picture is too large"};
    for (int32_t y = 0; y < p.height(); ++y) {
        const uint8_t* s = rows.data() + size_t(y) * image.width * 3;
        // Because the rows are BGR, byte 3x + 2 is red and byte 3x is blue.
        for (int32_t x = 0; x < p.width(); ++x) p.setPixel(x, y, Rgb(s[3 * x + 2], s[3 * x + 1], s[3 * x]));
    }
    return {std::move(p), {}};
}

}  // namespace

LoadedPicture LoadPicture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {Picture(), std::strerror(errno)};
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The 8-byte PNG signature is tried first, then the two bytes "BM"; a file shorter than two
    // bytes, or empty, falls through to the error.
    if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) return DecodePng(bytes);
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        BmpReadResult bmp = ReadBmp(bytes.data(), bytes.size());
        if (!bmp.picture) return {Picture(), "not a readable BMP file: " + bmp.error};
        return {To32(bmp.picture), {}};
    }
    return {Picture(), "neither a PNG nor a BMP file"};
}

std::string SavePicture(const Picture& picture, const std::string& path) {
    // Any path not ending in ".png", including one with no extension at all, is written as BMP.
    if (!EndsWith(path, ".png")) return SaveBitmapFile(picture, path.c_str()) ? std::string() : "cannot write " + path;
    std::vector<uint8_t> rows(size_t(picture.width()) * 3 * size_t(picture.height()));
    for (int32_t y = 0; y < picture.height(); ++y)
        for (int32_t x = 0; x < picture.width(); ++x) {
            const ColorRef c = picture.pixel(x, y);
            uint8_t* d = rows.data() + (size_t(y) * picture.width() + x) * 3;
            // Stored as red, green, blue to match PNG_FORMAT_RGB below, the reverse of the BGR
            // order used when reading.
            d[0] = RedOf(c), d[1] = GreenOf(c), d[2] = BlueOf(c);
        }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = uint32_t(picture.width());
    image.height = uint32_t(picture.height());
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rows.data(), int32_t(picture.width() * 3), nullptr))
        return "cannot write " + path + ": " + image.message;
    return {};
}

}  // namespace zandrel::inspect
