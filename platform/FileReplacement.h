// Replacing a file's content so that it is never seen half written: the new content
// goes to a new temporary file beside the target, under a name nobody can guess and
// created exclusively (a planted file or link is never followed), is handed to the disk,
// and is then renamed over the target. A rename replaces a link at the target's name
// rather than writing through it. Whatever fails, the temporary is removed; one left by
// a program that was killed half way is removed by a later replacement of the same
// target.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/FileCreate.h"

namespace zandrel::platform {

// Temporaries older than this are a killed writer's; younger ones may be another
// writer's at work.
inline constexpr std::chrono::minutes StaleTemporaryAge{10};

class FileReplacement {
public:
    FileReplacement(std::filesystem::path target, FileAccess access);
    // Without a commit the temporary is removed and the target left as it was.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Where to write; null when the temporary could not be made (error() says why).
    std::FILE* stream() const { return stream_.get(); }
    const std::filesystem::path& temporary() const { return temporary_; }
    const std::string& error() const { return error_; }

    // Hands the data to the disk, closes and renames the temporary over the target.
    // False with error() when anything failed; the target is then untouched.
    bool commit();

private:
    void abandon();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    FileStream stream_;
    std::string error_;
};

// The whole replacement with these bytes; "" on success, else why not (the target's
// name first).
std::string ReplaceFileWith(const std::filesystem::path& target, std::string_view bytes, FileAccess access);

// Whether the file is named as a temporary of the target: "<name>.<16 hex digits>.tmp".
bool IsTemporaryOf(const std::filesystem::path& file, const std::filesystem::path& target);

// Removes the target's temporaries that a killed writer left: files of that naming,
// the user's own, not changed for `age`.
void RemoveStaleTemporaries(const std::filesystem::path& target, std::chrono::seconds age = StaleTemporaryAge);

}  // namespace zandrel::platform
