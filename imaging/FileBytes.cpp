#include "imaging/FileBytes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zandrel {

FileBytesResult ReadFileBytes(const std::string& path, size_t maxBytes) {
    FileBytesResult r;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        r.error = "is a folder, not a file";
        return r;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        r.error = "cannot open the file";
        return r;
    }
    // Chunks up to one byte past the cap: a file that never ends is cut there.
    constexpr size_t Chunk = size_t(1) << 16;
    while (r.bytes.size() <= maxBytes) {
        const size_t before = r.bytes.size();
        const size_t want = std::min(Chunk, maxBytes + 1 - before);
        r.bytes.resize(before + want);
        in.read(reinterpret_cast<char*>(r.bytes.data() + before), std::streamsize(want));
        r.bytes.resize(before + size_t(in.gcount()));
        if (size_t(in.gcount()) < want) break;
    }
    if (in.bad()) {
        r.bytes.clear();
        r.error = "cannot read the file";
    } else if (r.bytes.size() > maxBytes) {
        r.bytes.clear();
        r.bytes.shrink_to_fit();
        r.error = "file too large (more than " + std::to_string(maxBytes) + " bytes)";
    }
    return r;
}

}  // namespace zandrel
