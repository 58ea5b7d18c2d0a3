/*
 * Returns an override path when one has been set, and otherwise the path of the running process.
 */
#include "imaging/ExecutablePath.h"

#include "platform/ProcessPath.h"

namespace zandrel {

namespace {

std::filesystem::path& OverridePath() {
    // A function-local static, so the override exists before any caller first uses it.
    static std::filesystem::path path;
    return path;
}

}  // namespace

std::filesystem::path ExecutablePath() {
    if (!OverridePath().empty()) return OverridePath();
    return platform::RunningExecutablePath();
}

void SetExecutablePath(const std::filesystem::path& path) { OverridePath() = path; }

}  // namespace zandrel
