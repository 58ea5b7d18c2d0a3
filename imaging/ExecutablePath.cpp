#include "imaging/ExecutablePath.h"

#include <system_error>

namespace zandrel {

namespace {

std::filesystem::path& OverridePath() {
    static std::filesystem::path path;
    return path;
}

}  // namespace

std::filesystem::path ExecutablePath() {
    if (!OverridePath().empty()) return OverridePath();
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

void SetExecutablePath(const std::filesystem::path& path) { OverridePath() = path; }

}  // namespace zandrel
