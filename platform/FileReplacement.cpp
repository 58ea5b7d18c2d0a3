/*
 * Replaces a file through a temporary beside it. The constructor first removes stale temporaries
 * of the same target, then creates a new one exclusively. The caller writes to stream() and calls
 * commit, which syncs, closes and renames. abandon, run on commit's failures and from the
 * destructor, closes the stream and deletes the temporary.
 */
#include "platform/FileReplacement.h"

#include <system_error>

#include "platform/FileOpen.h"
#include "platform/PrivateFolder.h"

namespace zandrel::platform {

namespace fs = std::filesystem;

namespace {

constexpr size_t HexDigits = 16;

fs::path TemporaryFor(const fs::path& target) {
    fs::path temporary = target;
    // For the target save.dat the temporary is save.dat.<16 hex digits>.tmp in the same folder,
    // the form IsTemporaryOf recognises.
    temporary += "." + UnguessableName() + ".tmp";
    return temporary;
}

std::string Named(const fs::path& path, const std::string& what) { return Utf8String(path) + ": " + what; }

}  // namespace

FileReplacement::FileReplacement(fs::path target, FileAccess access) : target_(std::move(target)) {
    if (target_.empty() || !target_.has_filename()) {
        error_ = "no file name";
        return;
    }
    RemoveStaleTemporaries(target_);
    // A clash with another writer's name is all but impossible; a planted one cannot
    // be used against us (the creation is exclusive), so another name is tried.
    for (int attempt = 0; attempt < 4 && !stream_; ++attempt) {
        temporary_ = TemporaryFor(target_);
        CreatedFile created = CreateNewFile(temporary_, access);
        stream_ = std::move(created.stream);
        // Only a name clash is worth another attempt; any other failure ends the loop at once.
        if (!stream_ && created.error != "already exists") break;
    }
    if (!stream_) {
        error_ = Named(target_, "cannot be written (no new file can be made beside it)");
        temporary_.clear();
    }
}

FileReplacement::~FileReplacement() { abandon(); }

void FileReplacement::abandon() {
    stream_.reset();
    if (temporary_.empty()) return;
    std::error_code ec;
    fs::remove(temporary_, ec);
    temporary_.clear();
}

bool FileReplacement::commit() {
    if (!stream_) {
        if (error_.empty()) error_ = Named(target_, "cannot be written");
        abandon();
        return false;
    }
    // Syncing before the rename puts the new content on disk before it takes the target's name;
    // the stream is closed whether or not the sync worked.
    const bool synced = FlushToDisk(stream_.get());
    if (!CloseWritten(std::move(stream_)) || !synced) {
        error_ = Named(target_, "cannot be written (the disk may be full)");
        abandon();
        return false;
    }
    std::error_code ec;
    fs::rename(temporary_, target_, ec);
    if (ec) {
        error_ = Named(target_, "cannot be replaced (" + ec.message() + ")");
        abandon();
        return false;
    }
    temporary_.clear();
    return true;
}

std::string ReplaceFileWith(const fs::path& target, std::string_view bytes, FileAccess access) {
    FileReplacement replacement(target, access);
    if (!replacement.stream()) return replacement.error();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), replacement.stream()) != bytes.size())
        return Named(target, "cannot be written (the disk may be full)");
    return replacement.commit() ? std::string() : replacement.error();
}

bool IsTemporaryOf(const fs::path& file, const fs::path& target) {
    const std::string name = Utf8String(file.filename());
    const std::string stem = Utf8String(target.filename()) + ".";
    // The name must be the target's name, a dot, 16 characters and .tmp: for save.dat that is 9 +
    // 16 + 4 = 29 characters.
    if (name.size() != stem.size() + HexDigits + 4 || name.compare(0, stem.size(), stem) != 0) return false;
    if (name.compare(name.size() - 4, 4, ".tmp") != 0) return false;
    for (size_t i = stem.size(); i < stem.size() + HexDigits; ++i)
        if (!((name[i] >= '0' && name[i] <= '9') || (name[i] >= 'a' && name[i] <= 'f'))) return false;
    return true;
}

void RemoveStaleTemporaries(const fs::path& target, std::chrono::seconds age) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        // Only entries that match the naming and that IsOwnRegularFile accepts are candidates for
        // removal.
        if (!IsTemporaryOf(file, target) || !IsOwnRegularFile(file)) continue;
        std::error_code timeError;
        const fs::file_time_type changed = fs::last_write_time(file, timeError);
        // A temporary changed within the last `age` (10 minutes by default) may be another
        // writer's at work and is kept; a time that cannot be read also keeps the file.
        if (timeError || now - changed < age) continue;
        std::error_code removeError;
        fs::remove(file, removeError);
    }
}

}  // namespace zandrel::platform
