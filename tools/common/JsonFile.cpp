/*
 * Reads a bounded regular file into text; a missing file gets a fixed message, any other refusal
 * passes on the reader's error, and text stays untouched on failure.
 */
#include "tools/common/JsonFile.h"

#include "platform/FileRead.h"

namespace zandrel::tools {

bool ReadJsonText(const std::filesystem::path& path, size_t maxBytes, std::string& text, std::string& error) {
    platform::FileRead file = platform::ReadRegularFile(path, {maxBytes, false, false});
    if (file.status != platform::FileRead::Status::Read) {
        error = file.status == platform::FileRead::Status::Missing ? "cannot open the file" : file.error;
        return false;
    }
    text = std::move(file.bytes);
    return true;
}

}  // namespace zandrel::tools
