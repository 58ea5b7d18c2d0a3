// Reading a whole file from outside into memory, safely: only a regular file is read
// (a named pipe would stop the reader until someone writes to it, a device may never
// end), and its size is checked before anything is read, so an oversized file costs
// nothing. The file is opened without waiting (a pipe opened to be read waits for a
// writer), looked at through the opened handle, and only then read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace zandrel::platform {

struct FileReadLimits {
    size_t maxBytes = 0;
    // A file longer than maxBytes gives its first maxBytes bytes (status TooLarge)
    // instead of none.
    bool keepPrefix = false;
    // A symbolic link at the path itself is refused rather than followed.
    bool refuseLinks = false;
};

struct FileRead {
    enum class Status {
        Read,        // `bytes` is the whole file
        Missing,     // no file of that name (nor its folder)
        NotAFile,    // a folder, a pipe, a device, a socket (or a link, when refused)
        TooLarge,    // longer than the limit: no bytes, or the first maxBytes of them
        Unreadable,  // it could not be opened or read
    };
    Status status = Status::Missing;
    std::string bytes;
    std::string error;  // empty when read: "is a folder, not a file", "file too large (more than N bytes)", ...
};

FileRead ReadRegularFile(const std::filesystem::path& path, FileReadLimits limits);

}  // namespace zandrel::platform
