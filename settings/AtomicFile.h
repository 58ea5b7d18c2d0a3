// Reading a small file with a cap on its size, and replacing a file's content so that
// it is never seen half written.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace zandrel {

struct CappedRead {
    enum class Status {
        Read,        // `bytes` is the whole file
        Missing,     // no file of that name (nor its folder)
        TooLong,     // longer than the cap: `bytes` is its first complete lines within the cap
        Unreadable,  // it exists but could not be read (a folder, no permission, an I/O error)
    };
    Status status = Status::Missing;
    std::string bytes;
};

// The file's content, at most `cap` bytes of it.
CappedRead ReadFileCapped(const std::filesystem::path& path, size_t cap);

// Makes `bytes` the file's content: writes them to a new file beside it, then renames
// that over it (over an existing file on every system), so that the program stopping
// half way or a full disk leaves either the old content or the new one, never a mix,
// and a failure leaves no temporary file behind. The data is handed to the system, not
// forced onto the disk: a power cut right after a write is the file system's to survive. A file reached through a symbolic link is replaced
// at the link's target; a new file's folder is created when missing. The replaced
// file's permissions carry over. False when anything failed, the file untouched then;
// also false without trying when the file exists but is no regular file or cannot be
// opened for writing (a read-only file is left alone as the Windows profile functions
// leave it).
bool ReplaceFileContent(const std::filesystem::path& path, std::string_view bytes);

}  // namespace zandrel
