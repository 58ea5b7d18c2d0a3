#include "settings/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <random>
#include <system_error>

#include "platform/FileOpen.h"

namespace zandrel {

namespace {

namespace fs = std::filesystem;

// A name beside `target` that no other writer is using.
fs::path TemporaryBeside(const fs::path& target) {
    static std::atomic<uint32_t> counter{0};
    uint64_t unique = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^ (uint64_t(++counter) << 48);
    try {
        std::random_device device;
        unique ^= (uint64_t(device()) << 16);
    } catch (const std::exception&) {
        // The clock and the counter alone keep names apart within one process.
    }
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(unique));
    fs::path temporary = target;
    temporary += suffix;
    return temporary;
}

bool WriteAll(const fs::path& path, std::string_view bytes) {
    std::FILE* file = platform::OpenFile(path, "wb");
    if (!file) return false;
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool flushed = std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    return written && flushed && closed;
}

}  // namespace

CappedRead ReadFileCapped(const fs::path& path, size_t cap) {
    CappedRead result;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Not found is an error of status() too; a file that may exist but cannot be looked
    // at is another matter.
    if (status.type() == fs::file_type::not_found) return result;
    result.status = CappedRead::Status::Unreadable;
    if (!fs::is_regular_file(status)) return result;
    std::FILE* file = platform::OpenFile(path, "rb");
    if (!file) return result;
    const uintmax_t size = fs::file_size(path, ec);
    if (!ec) result.bytes.reserve(size_t(std::min<uintmax_t>(size, cap)));

    char chunk[16384];
    bool tooLong = false;
    while (true) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file);
        if (got == 0) break;
        const size_t room = cap - result.bytes.size();
        result.bytes.append(chunk, got < room ? got : room);
        if (got > room) {
            tooLong = true;
            break;
        }
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        result.bytes.clear();
        return result;
    }
    if (tooLong) {
        // A line cut at the cap could read as another value ("PlaySpeed:=1" of "=10").
        const size_t lastNewline = result.bytes.rfind('\n');
        result.bytes.resize(lastNewline == std::string::npos ? 0 : lastNewline + 1);
        result.status = CappedRead::Status::TooLong;
        return result;
    }
    result.status = CappedRead::Status::Read;
    return result;
}

bool ReplaceFileContent(const fs::path& path, std::string_view bytes) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::path target = path;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        target = fs::weakly_canonical(path, ec);
        if (ec) return false;
    }

    const fs::file_status status = fs::status(target, ec);
    const bool existed = status.type() != fs::file_type::not_found;
    if (existed) {
        if (!fs::is_regular_file(status)) return false;
        std::FILE* probe = platform::OpenFile(target, "r+b");
        if (!probe) return false;
        std::fclose(probe);
    }
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);

    const fs::path temporary = TemporaryBeside(target);
    bool done = WriteAll(temporary, bytes);
    if (done && existed) fs::permissions(temporary, status.permissions(), ec);  // best effort
    if (done) {
        fs::rename(temporary, target, ec);
        done = !ec;
    }
    if (!done) fs::remove(temporary, ec);
    return done;
}

}  // namespace zandrel
