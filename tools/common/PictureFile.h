// Reading and writing picture files for the tools and tests: PNG (through libpng) and
// BMP. Files from outside may be truncated, huge or malformed: reading them gives a
// message, never a crash.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Picture.h"

namespace zandrel::tools {

struct PictureFileResult {
    Picture picture;    // 32 bits per pixel for PNG; as stored for BMP
    std::string error;  // empty on success
};

// Reads a PNG or BMP file, told apart by its first bytes.
PictureFileResult LoadPictureFile(const std::string& path);
// The same for a file's bytes already in memory; messages start with the name.
PictureFileResult DecodePictureBytes(const std::vector<uint8_t>& bytes, const std::string& name);

// Writes a 24- or 32-bit picture as an RGB PNG file; false with a message on failure.
bool SavePng(const Picture& picture, const std::string& path, std::string* error = nullptr);

}  // namespace zandrel::tools
