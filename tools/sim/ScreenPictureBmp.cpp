/*
 * Reads a screen's window capture from <folder>/<name>.window.bmp, reading at most
 * Picture::MaxBytes plus 4096 bytes and decoding them with ReadBmp; each failure message starts
 * with the file name.
 */
#include <filesystem>

#include "imaging/BmpFile.h"
#include "imaging/FileBytes.h"
#include "tools/sim/RecordedScreen.h"

namespace zandrel::sim {

bool ReadScreenPicture(const std::string& folder, const std::string& name, Picture& out, std::string& error) {
    const std::string file = name + ".window.bmp";
    const FileBytesResult bytes =
        ReadFileBytes((std::filesystem::path(folder) / file).string(), Picture::MaxBytes + 4096);
    if (!bytes.error.empty()) {
        error = file + ": " + bytes.error;
        return false;
    }
    BmpReadResult bmp = ReadBmp(bytes.bytes.data(), bytes.bytes.size());
    if (!bmp.picture) {
        error = file + ": " + bmp.error;
        return false;
    }
    out = std::move(bmp.picture);
    return true;
}

}  // namespace zandrel::sim
