/*
 * Finds the instructions file installed with the program, looking beside the executable first and
 * then in its ../share/zandrel folder, and returns it as a local file address.
 */
#include "app/Instructions.h"

#include <system_error>

#include "app/Links.h"
#include "imaging/ExecutablePath.h"

namespace zandrel {

std::vector<std::filesystem::path> InstructionsPlaces(const std::filesystem::path& executableFolder) {
    // Without a folder there is nowhere to look, so the instructions are not found.
    if (executableFolder.empty()) return {};
    return {executableFolder / InstructionsFileName,
            (executableFolder / ".." / "share" / "zandrel" / InstructionsFileName).lexically_normal()};
}

std::filesystem::path FindInstructions(const std::filesystem::path& executableFolder) {
    for (const std::filesystem::path& place : InstructionsPlaces(executableFolder)) {
        std::error_code ec;
        // Errors such as a missing place count as not found and the search moves on.
        if (std::filesystem::is_regular_file(place, ec)) return place;
    }
    return {};
}

std::string InstalledInstructionsAddress() {
    std::error_code ec;
    const std::filesystem::path executable = ExecutablePath();
    if (executable.empty()) return {};
    const std::filesystem::path folder = std::filesystem::absolute(executable, ec).parent_path();
    // A failure to make the path absolute gives an empty address.
    return ec ? std::string() : LocalFileAddress(FindInstructions(folder));
}

}  // namespace zandrel
