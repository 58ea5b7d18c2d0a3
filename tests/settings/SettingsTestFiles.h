// Helpers of the settings tests: whole files as strings, and the executable's path set
// for one test.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/ExecutablePath.h"
#include "platform/FileOpen.h"

namespace zandrel::testing {

// The file's bytes; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::string bytes;
    std::FILE* file = platform::OpenFile(path, "rb");
    if (!file) return bytes;
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
    std::fclose(file);
    return bytes;
}

inline bool WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::FILE* file = platform::OpenFile(path, "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// The names in a folder, sorted.
inline std::vector<std::string> FolderListing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(platform::Utf8String(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// The executable's path for the life of the guard; the running program's own after.
class ExecutablePathGuard {
public:
    explicit ExecutablePathGuard(const std::filesystem::path& path) { SetExecutablePath(path); }
    ~ExecutablePathGuard() { SetExecutablePath({}); }
    ExecutablePathGuard(const ExecutablePathGuard&) = delete;
    ExecutablePathGuard& operator=(const ExecutablePathGuard&) = delete;
};

}  // namespace zandrel::testing
