// Reading a whole file from outside into memory, with a cap. The size a file claims
// cannot be trusted: /dev/zero and pipes report none and never end, a folder opens
// but holds no bytes. The reader stops one byte past the cap instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zandrel {

struct FileBytesResult {
    std::vector<uint8_t> bytes;
    std::string error;  // empty on success: "cannot open the file", "is a folder", ...
};

// The file's bytes when there are at most maxBytes of them; otherwise no bytes and a
// message ("file too large (more than N bytes)"). Standard library only: the build's
// glyph table program reads its data file with it.
FileBytesResult ReadFileBytes(const std::string& path, size_t maxBytes);

}  // namespace zandrel
