#include "settings/AtomicFile.h"

#include <cstdio>
#include <optional>
#include <system_error>

#include "platform/FileOpen.h"
#include "platform/FileRead.h"
#include "platform/FileReplacement.h"
#include "platform/PrivateFolder.h"

namespace zandrel {

namespace {

namespace fs = std::filesystem;

// As many links as the systems follow before they give up.
constexpr int MaxLinks = 40;

// The file a chain of the user's own links ends at (the path itself when it is no
// link); nothing when a link is another user's, loops or cannot be read.
std::optional<fs::path> FinalTarget(const fs::path& path) {
    fs::path at = path;
    for (int hop = 0; hop < MaxLinks; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) return at;
        if (!platform::IsOwnLink(at)) return std::nullopt;
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) return std::nullopt;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return std::nullopt;
}

}  // namespace

CappedRead ReadFileCapped(const fs::path& path, size_t cap) {
    CappedRead result;
    platform::FileRead read = platform::ReadRegularFile(path, {cap, true, false});
    switch (read.status) {
        case platform::FileRead::Status::Missing:
            return result;
        case platform::FileRead::Status::Read:
            result.status = CappedRead::Status::Read;
            result.bytes = std::move(read.bytes);
            return result;
        case platform::FileRead::Status::TooLarge: {
            // A line cut at the cap could read as another value ("PlaySpeed:=1" of "=10").
            const size_t lastNewline = read.bytes.rfind('\n');
            read.bytes.resize(lastNewline == std::string::npos ? 0 : lastNewline + 1);
            result.status = CappedRead::Status::TooLong;
            result.bytes = std::move(read.bytes);
            return result;
        }
        default:
            result.status = CappedRead::Status::Unreadable;
            return result;
    }
}

bool ReplaceFileContent(const fs::path& path, std::string_view bytes) {
    if (path.empty()) return false;
    const std::optional<fs::path> resolved = FinalTarget(path);
    if (!resolved) return false;
    const fs::path& target = *resolved;

    std::error_code ec;
    const fs::file_status status = fs::symlink_status(target, ec);
    const bool existed = status.type() != fs::file_type::not_found;
    if (existed) {
        if (!fs::is_regular_file(status)) return false;
        std::FILE* probe = platform::OpenFile(target, "r+b");
        if (!probe) return false;
        std::fclose(probe);
    }
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);

    platform::FileReplacement replacement(target, platform::FileAccess::AsUsual);
    if (!replacement.stream()) return false;
    if (existed) fs::permissions(replacement.temporary(), status.permissions(), ec);  // best effort
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), replacement.stream()) != bytes.size())
        return false;
    return replacement.commit();
}

}  // namespace zandrel
