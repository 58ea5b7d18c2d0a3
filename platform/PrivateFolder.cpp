/*
 * Makes a fresh folder in the user's temporary folder and checks that paths belong to the user,
 * with one implementation per platform. MakePrivateTemporaryFolder reports failure through
 * MadeFolder's empty path and its error text, which TemporaryRoot fills first when no temporary
 * folder is found. The POSIX checks use lstat, so a link is judged itself and not its target, and
 * they compare the owner with the effective user id; the Windows checks look only at file
 * attributes. TemporaryFolder owns one made folder and removes it with all its content when it
 * goes.
 */
#include "platform/PrivateFolder.h"

#include <string>
#include <system_error>
#include <vector>

#include "platform/FileCreate.h"
#include "platform/FileOpen.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zandrel::platform {

namespace fs = std::filesystem;

namespace {

fs::path TemporaryRoot(std::string& error) {
    std::error_code ec;
    fs::path root = fs::temp_directory_path(ec);
    if (ec || root.empty()) error = "no temporary folder";
    return root;
}

}  // namespace

#ifdef _WIN32

MadeFolder MakePrivateTemporaryFolder(std::string_view prefix) {
    MadeFolder made;
    const fs::path root = TemporaryRoot(made.error);
    if (root.empty()) return made;
    // The user's temporary folder is their own; a new name there cannot be taken over.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const fs::path candidate = root / Utf8Path(std::string(prefix) + UnguessableName());
        if (CreateDirectoryW(candidate.c_str(), nullptr)) {
            made.path = candidate;
            return made;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    made.error = Utf8String(root) + ": no private folder can be made there";
    return made;
}

// The directory test comes before the link test, so an entry without the directory attribute
// reports "is not a folder" even when it is a reparse point.
std::string CheckOwnPrivateFolder(const fs::path& folder) {
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return "does not exist";
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return "is not a folder";
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return "is a link, not a folder of your own";
    return "";
}

// There is no owner test here: any existing entry that is neither a folder, a reparse point nor a
// device counts.
bool IsOwnRegularFile(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE));
}

bool IsOwnLink(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

#else

MadeFolder MakePrivateTemporaryFolder(std::string_view prefix) {
    MadeFolder made;
    const fs::path root = TemporaryRoot(made.error);
    if (root.empty()) return made;
    // mkdtemp replaces the trailing six X's in place, so the pattern is copied into a writable,
    // nul-terminated buffer, and the made path is read back from it.
    std::string pattern = (root / (std::string(prefix) + "XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) {
        made.error = root.string() + ": no private folder can be made there";
        return made;
    }
    made.path = fs::path(buffer.data());
    return made;
}

// lstat examines the entry itself. The checks run in order: link, folder, owner against the
// effective user id, then group or other write bits, and the first that fails names the reason.
std::string CheckOwnPrivateFolder(const fs::path& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) return "does not exist";
    if (S_ISLNK(info.st_mode)) return "is a link, not a folder of your own";
    if (!S_ISDIR(info.st_mode)) return "is not a folder";
    if (info.st_uid != ::geteuid()) return "is not your own folder";
    if (info.st_mode & (S_IWGRP | S_IWOTH)) return "may be written by other users";
    return "";
}

bool IsOwnRegularFile(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

bool IsOwnLink(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && info.st_uid == ::geteuid();
}

#endif

// There is nothing to remove when making failed. Removal errors land in the error code, so the
// destructor never throws, and a folder that is only partly removed is left without a word.
TemporaryFolder::~TemporaryFolder() {
    if (made_.path.empty()) return;
    std::error_code ec;
    fs::remove_all(made_.path, ec);
}

}  // namespace zandrel::platform
