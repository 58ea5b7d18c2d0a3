/*
 * Creates files whose name must not exist yet, without following a link at that name, and returns
 * them as stdio streams. Callers write to the stream, may call FlushToDisk to push data to the
 * device, then call CloseWritten, which also checks every earlier write. UnguessableName gives
 * 16-hex-digit names for such files.
 */
#include "platform/FileCreate.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zandrel::platform {

#ifdef _WIN32

// The access argument is ignored on this platform.
CreatedFile CreateNewFile(const std::filesystem::path& path, FileAccess) {
    CreatedFile created;
    // The user's own folders carry their access rules; a file in them inherits those.
    // FILE_FLAG_OPEN_REPARSE_POINT: a link of that name is the name taken, not followed.
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        created.error = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? "already exists" : "cannot be created";
        return created;
    }
    // On success _open_osfhandle takes over the handle, so from here closing the descriptor also
    // closes the handle, as in the failure below.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    if (fd < 0) {
        CloseHandle(handle);
        // Removes the just-created file, so a failed call leaves no name taken.
        DeleteFileW(path.c_str());
        created.error = "cannot be created";
        return created;
    }
    std::FILE* stream = _fdopen(fd, "wb");
    if (!stream) {
        _close(fd);
        DeleteFileW(path.c_str());
        created.error = "cannot be created";
        return created;
    }
    created.stream.reset(stream);
    return created;
}

bool FlushToDisk(std::FILE* stream) {
    if (!stream || std::fflush(stream) != 0) return false;
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle) != 0;
}

#else

CreatedFile CreateNewFile(const std::filesystem::path& path, FileAccess access) {
    CreatedFile created;
    // OwnerOnly gives 0600, anything else 0666; the process umask still narrows both.
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;
    // O_EXCL fails on any existing name and O_NOFOLLOW on a link as the last component. O_CLOEXEC
    // keeps the descriptor out of programs this process executes.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
    if (fd < 0) {
        created.error = errno == EEXIST ? "already exists" : "cannot be created";
        return created;
    }
    std::FILE* stream = ::fdopen(fd, "wb");
    if (!stream) {
        ::close(fd);
        ::unlink(path.c_str());
        created.error = "cannot be created";
        return created;
    }
    created.stream.reset(stream);
    return created;
}

bool FlushToDisk(std::FILE* stream) {
    // fflush moves the stdio buffer into the system, and fsync then waits for the device; a null
    // stream reports failure.
    if (!stream || std::fflush(stream) != 0) return false;
    return ::fsync(::fileno(stream)) == 0;
}

#endif

bool CloseWritten(FileStream stream) {
    if (!stream) return false;
    // ferror catches a write that failed earlier, even if this flush succeeds.
    const bool flushed = std::fflush(stream.get()) == 0 && std::ferror(stream.get()) == 0;
    // release() hands the stream to fclose so its owner does not close it again; fclose runs even
    // when flushing failed.
    const bool closed = std::fclose(stream.release()) == 0;
    return flushed && closed;
}

std::string UnguessableName() {
    uint64_t value = 0;
    try {
        std::random_device device;
        value = (uint64_t(device()) << 32) ^ uint64_t(device());
    } catch (const std::exception&) {
        // No random source: the name is still unique enough within this run, and the
        // exclusive creation keeps a guessed name from being used against us.
        static uint64_t counter = 0;
        // The counter rises on each call, so names still differ within a run.
        value = uint64_t(reinterpret_cast<uintptr_t>(&counter)) * 0x9E3779B97F4A7C15ull + ++counter;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace zandrel::platform
