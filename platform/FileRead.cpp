/*
 * Reads a whole regular file into memory under a size limit, with one ReadRegularFile for Windows
 * and one for POSIX systems. Each opens the path, checks through the open handle that it is a
 * regular disk file and how large it claims to be, and refuses an oversized one at once unless a
 * prefix is wanted. Otherwise it hands a read callback to ReadAll, and Finished turns the bytes
 * read into Read or TooLarge. Other outcomes come from Refused, with no bytes.
 */
#include "platform/FileRead.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zandrel::platform {

namespace {

FileRead Refused(FileRead::Status status, std::string error) {
    FileRead r;
    r.status = status;
    r.error = std::move(error);
    return r;
}

std::string TooLargeMessage(size_t maxBytes) {
    return "file too large (more than " + std::to_string(maxBytes) + " bytes)";
}

// Bytes read up to one past the limit (a file may grow between the size check and the
// read): what they say, given the limits.
FileRead Finished(std::string bytes, const FileReadLimits& limits) {
    FileRead r;
    if (bytes.size() <= limits.maxBytes) {
        r.status = FileRead::Status::Read;
        r.bytes = std::move(bytes);
        return r;
    }
    r.status = FileRead::Status::TooLarge;
    r.error = TooLargeMessage(limits.maxBytes);
    // With keepPrefix, everything from the extra byte on is cut off, so bytes holds exactly
    // maxBytes; without it, bytes stays empty.
    if (limits.keepPrefix) {
        bytes.resize(limits.maxBytes);
        r.bytes = std::move(bytes);
    }
    return r;
}

constexpr const char* NotRegular = "is not a regular file (a pipe, a device or a socket)";

// Reads to the end or one byte past the limit, whichever comes first: the size a file
// claims may be stale (it grows, or it is a system file that says 0). `readSome` reads
// up to n bytes at `into` and returns how many, 0 at the end, -1 on an error.
template <typename ReadSome>
FileRead ReadAll(uint64_t claimed, const FileReadLimits& limits, ReadSome readSome) {
    // One byte past the limit is enough to tell a file that is too large from one that exactly
    // fits.
    const size_t cap = limits.maxBytes + 1;
    constexpr size_t Chunk = size_t(1) << 16;
    std::string bytes;
    bytes.reserve(size_t(std::min<uint64_t>(claimed + 1, cap)));
    while (bytes.size() < cap) {
        const size_t before = bytes.size();
        // Asks for at least a 64 KiB chunk, or all the reserved room if that is larger, never past
        // cap. With maxBytes 100 and a 10-byte file, cap is 101: the first read asks for 101 and
        // gets 10, the next asks for 91 and gets 0, and the result is 10 bytes, Read. A file grown
        // to 200 bytes gives 101 on the first read, and Finished reports TooLarge.
        const size_t want = std::min(std::max(Chunk, bytes.capacity() - before), cap - before);
        bytes.resize(before + want);
        const long long n = readSome(bytes.data() + before, want);
        if (n < 0) return Refused(FileRead::Status::Unreadable, "cannot read the file");
        bytes.resize(before + size_t(n));
        if (n == 0) break;
    }
    return Finished(std::move(bytes), limits);
}

}  // namespace

#ifdef _WIN32

FileRead ReadRegularFile(const std::filesystem::path& path, FileReadLimits limits) {
    if (path.empty()) return Refused(FileRead::Status::Missing, "no such file");
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return Refused(FileRead::Status::Missing, "no such file");
        return Refused(FileRead::Status::Unreadable, "cannot open the file");
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Refused(FileRead::Status::NotAFile, "is a folder, not a file");
    // With refuseLinks the open below also uses FILE_FLAG_OPEN_REPARSE_POINT, which opens a link
    // itself instead of the file it points to.
    if (limits.refuseLinks && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return Refused(FileRead::Status::NotAFile, "is a link, not a file");
    const DWORD flags = FILE_ATTRIBUTE_NORMAL | (limits.refuseLinks ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, flags, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Refused(FileRead::Status::Unreadable, "cannot open the file");
    BY_HANDLE_FILE_INFORMATION info{};
    LARGE_INTEGER size{};
    FileRead result;
    // Only a disk file passes: GetFileType tells pipes and character devices apart from it, and
    // the attributes read from the open handle catch a folder.
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        result = Refused(FileRead::Status::NotAFile, NotRegular);
    } else if (!GetFileSizeEx(file, &size)) {
        result = Refused(FileRead::Status::Unreadable, "cannot read the file");
    } else if (uint64_t(size.QuadPart) > limits.maxBytes && !limits.keepPrefix) {
        result = Refused(FileRead::Status::TooLarge, TooLargeMessage(limits.maxBytes));
    } else {
        result = ReadAll(uint64_t(size.QuadPart), limits, [&](char* into, size_t n) -> long long {
            DWORD got = 0;
            // ReadFile takes a DWORD count, so one call asks for at most 1 GiB; ReadAll loops for
            // the rest.
            if (!ReadFile(file, into, DWORD(std::min<size_t>(n, size_t(1) << 30)), &got, nullptr)) return -1;
            return got;
        });
    }
    CloseHandle(file);
    return result;
}

#else

FileRead ReadRegularFile(const std::filesystem::path& path, FileReadLimits limits) {
    if (path.empty()) return Refused(FileRead::Status::Missing, "no such file");
    // Without O_NONBLOCK, opening a pipe waits for a writer; the descriptor is made
    // blocking again once it is known to be a regular file.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (limits.refuseLinks ? O_NOFOLLOW : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        // ENOTDIR, a part of the path that is not a folder, counts as missing, like ENOENT.
        if (errno == ENOENT || errno == ENOTDIR) return Refused(FileRead::Status::Missing, "no such file");
        // O_NOFOLLOW makes open fail with ELOOP when the last part of the path is a symbolic link;
        // without refuseLinks, ELOOP is an ordinary failure.
        if (errno == ELOOP && limits.refuseLinks) return Refused(FileRead::Status::NotAFile, "is a link, not a file");
        if (errno == ENXIO) return Refused(FileRead::Status::NotAFile, NotRegular);  // a socket
        return Refused(FileRead::Status::Unreadable, "cannot open the file");
    }
    struct stat info {};
    FileRead result;
    if (::fstat(fd, &info) != 0) {
        result = Refused(FileRead::Status::Unreadable, "cannot read the file");
    } else if (S_ISDIR(info.st_mode)) {
        result = Refused(FileRead::Status::NotAFile, "is a folder, not a file");
    } else if (!S_ISREG(info.st_mode)) {
        result = Refused(FileRead::Status::NotAFile, NotRegular);
    } else if (uint64_t(info.st_size) > limits.maxBytes && !limits.keepPrefix) {
        result = Refused(FileRead::Status::TooLarge, TooLargeMessage(limits.maxBytes));
    } else {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        result = ReadAll(uint64_t(info.st_size), limits, [&](char* into, size_t n) -> long long {
            while (true) {
                // A read interrupted by a signal is retried; any other error returns -1, which
                // ReadAll turns into Unreadable.
                const ssize_t got = ::read(fd, into, n);
                if (got >= 0 || errno != EINTR) return got;
            }
        });
    }
    ::close(fd);
    return result;
}

#endif

}  // namespace zandrel::platform
