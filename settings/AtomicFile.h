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
        Unreadable,  // it exists but is no regular file or could not be read (a folder, a pipe, no permission)
    };
    Status status = Status::Missing;
    std::string bytes;
};

// The file's content, at most `cap` bytes of it. Only a regular file is read: a pipe of
// that name is refused, not waited on.
CappedRead ReadFileCapped(const std::filesystem::path& path, size_t cap);

// Makes `bytes` the file's content: writes them to a new file beside it, created
// exclusively under a name nobody can guess, hands them to the disk, then renames that
// over it (over an existing file on every system), so that the program stopping half
// way, a crash or a full disk leaves either the old content or the new one, never a
// mix, and a failure leaves no temporary file behind (one left by a killed save is
// removed by the next). A file reached through symbolic links of the user's own is
// replaced at the links' final target, made when missing (a link to another user's
// file is refused); a new file's folder is created when missing. The replaced file's
// permissions carry over. False when anything failed, the file untouched then; also
// false without trying when the file exists but is no regular file or cannot be
// opened for writing (a read-only file is left alone as the Windows profile functions
// leave it).
bool ReplaceFileContent(const std::filesystem::path& path, std::string_view bytes);

}  // namespace zandrel
