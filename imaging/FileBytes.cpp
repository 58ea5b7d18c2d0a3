/*
 * Wraps the platform regular-file reader. Its outcome becomes a FileBytesResult carrying either
 * the bytes or a message.
 */
#include "imaging/FileBytes.h"

#include "platform/FileOpen.h"
#include "platform/FileRead.h"

namespace zandrel {

FileBytesResult ReadFileBytes(const std::string& path, size_t maxBytes) {
    FileBytesResult r;
    platform::FileRead read = platform::ReadRegularFile(platform::Utf8Path(path), {maxBytes, false, false});
    if (read.status != platform::FileRead::Status::Read) {
        // A missing file gets a fixed message; every other failure passes on the platform reader's
        // own text.
        r.error = read.status == platform::FileRead::Status::Missing ? "cannot open the file" : read.error;
        return r;
    }
    r.bytes.assign(read.bytes.begin(), read.bytes.end());
    return r;
}

}  // namespace zandrel
