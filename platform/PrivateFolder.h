// Folders and files that belong to the user alone: a fresh private folder in the
// temporary folder, and the checks that a folder someone names, or a file about to be
// removed, is the user's own.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zandrel::platform {

struct MadeFolder {
    std::filesystem::path path;  // empty on failure
    std::string error;
};

// A new folder "<prefix><random>" in the user's temporary folder that only the user
// may enter (mkdtemp, mode 0700; on Windows a new folder in the user's own
// temporary folder).
MadeFolder MakePrivateTemporaryFolder(std::string_view prefix);

// "" when the path is a folder (not a link to one) of this user's that no other user
// may write into; else why not, as "is not your own folder". On Windows, where the
// user's folders carry their own access rules, a folder that is no link passes.
std::string CheckOwnPrivateFolder(const std::filesystem::path& folder);

// Whether the path is a regular file (not a link) of this user's.
bool IsOwnRegularFile(const std::filesystem::path& path);
// Whether the path is a symbolic link of this user's (on Windows: any link).
bool IsOwnLink(const std::filesystem::path& path);

// A private temporary folder for the life of the object, removed with its content.
class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string_view prefix) : made_(MakePrivateTemporaryFolder(prefix)) {}
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return made_.path; }
    const std::string& error() const { return made_.error; }

private:
    MadeFolder made_;
};

}  // namespace zandrel::platform
