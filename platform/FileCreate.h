// Making a new file where another user might have been first: the file is created only
// if nothing of that name exists, so a planted file or symbolic link is never opened,
// followed, truncated or written into.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace zandrel::platform {

// Who may read the new file: its owner alone (the player's words, anything in a shared
// folder), or everyone the user's file-creation mask lets (pictures a tool writes).
enum class FileAccess { OwnerOnly, AsUsual };

struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file) std::fclose(file);
    }
};
using FileStream = std::unique_ptr<std::FILE, FileCloser>;

struct CreatedFile {
    FileStream stream;  // open for binary writing; null on failure
    std::string error;  // why not: "already exists", "cannot be created"
};

// Creates the file: O_CREAT | O_EXCL | O_NOFOLLOW with mode 0600 (OwnerOnly) or 0666
// less the mask; CREATE_NEW on Windows.
CreatedFile CreateNewFile(const std::filesystem::path& path, FileAccess access);

// Hands everything written so far to the disk (fflush, then fsync or
// FlushFileBuffers), so a rename that follows never shows an empty file after a crash.
bool FlushToDisk(std::FILE* stream);

// Flushes and closes; false when either failed (a full disk shows here).
bool CloseWritten(FileStream stream);

// A name nobody can guess: 16 hexadecimal digits from the system's random source.
std::string UnguessableName();

}  // namespace zandrel::platform
