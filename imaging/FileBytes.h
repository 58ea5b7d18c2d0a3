// Reading a whole file from outside into memory, with a cap. Only a regular file is
// read, and one larger than the cap is refused by its size before anything is read
// (platform/FileRead.h): a pipe or a device is refused, not waited on or read forever.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zandrel {

struct FileBytesResult {
    std::vector<uint8_t> bytes;
    std::string error;  // empty on success: "cannot open the file", "is a folder, not a file", ...
};

// The file's bytes when there are at most maxBytes of them; otherwise no bytes and a
// message ("file too large (more than N bytes)", "is not a regular file ...").
FileBytesResult ReadFileBytes(const std::string& path, size_t maxBytes);

}  // namespace zandrel
