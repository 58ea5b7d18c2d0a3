// BMP files in and out of pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/Picture.h"

namespace zandrel {

// Writes the picture as a BMP file (24 bits for true colour, the picture's own depth
// with its palette otherwise) to the UTF-8 path. False when the file cannot be written
// or there is no picture.
// The file is replaced whole (platform/FileReplacement.h): never written through a
// link, never left half written.
bool SaveBitmapFile(const Picture& bitmap, const char* path);
// The same BMP written to an open stream; false when it could not be.
bool WriteBitmap(const Picture& bitmap, std::FILE* stream);

// The largest width or height a picture file may declare: more than any real screen,
// checked before anything is made.
constexpr int32_t MaxPictureSide = 16384;

struct BmpReadResult {
    Picture picture;
    std::string error;  // empty on success
};

// Decodes an uncompressed BMP (1, 4, 8, 24 or 32 bits per pixel, rows bottom-up or
// top-down; 32-bit bit fields only as blue, green, red bytes). Truncated, oversized
// or malformed data gives no picture and a message: pixels that overlap the headers,
// bit-field masks in another layout, a plane count other than 1.
BmpReadResult ReadBmp(const uint8_t* data, size_t size);

}  // namespace zandrel
