// A named pipe where a file is expected. A reader that opens it the ordinary way waits
// for a writer, for good; so that a test of such a reader fails instead of hanging, a
// thread keeps opening the pipe's other end for a moment while the pipe lives (the
// waiting reader then sees an empty file). A reader that refuses pipes never notices.
#pragma once

#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace zandrel::testing {

class Fifo {
public:
    explicit Fifo(std::filesystem::path path) : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0644) == 0;
        if (made_) unblocker_ = std::thread([this] { Unblock(); });
    }
    ~Fifo() {
        stop_ = true;
        if (unblocker_.joinable()) unblocker_.join();
        ::unlink(path_.c_str());
    }
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    bool made() const { return made_; }
    const std::filesystem::path& path() const { return path_; }

private:
    void Unblock() {
        while (!stop_) {
            // Succeeds only while a reader has the pipe open.
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }

    std::filesystem::path path_;
    bool made_ = false;
    std::atomic<bool> stop_{false};
    std::thread unblocker_;
};

// A file of `bytes` bytes that takes no disk space (a hole): past a reader's cap
// without costing the test anything to make.
inline bool MakeSparseFile(const std::filesystem::path& path, uint64_t bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool sized = ::ftruncate(fd, off_t(bytes)) == 0;
    return ::close(fd) == 0 && sized;
}

}  // namespace zandrel::testing

#endif
