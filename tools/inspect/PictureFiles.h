// Reading window captures (PNG or BMP) and writing annotated copies.
#pragma once

#include <string>

#include "platform/Picture.h"

namespace zandrel::inspect {

struct LoadedPicture {
    Picture picture;    // 32 bits per pixel
    std::string error;  // empty on success
};

// The picture in the file, recognised by its first bytes.
LoadedPicture LoadPicture(const std::string& path);

// Writes PNG when the path ends in ".png", BMP otherwise. Empty on success.
std::string SavePicture(const Picture& picture, const std::string& path);

}  // namespace zandrel::inspect
