// The player's instructions, a page installed with the program: beside the executable
// (the Windows ZIP and installer, a build tree) or, for the Debian package, in the
// program's data folder beside its bin folder (/usr/bin/zandrel finds
// /usr/share/zandrel/instructions.html). "Help" / "Instructions" and "Website" open it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zandrel {

inline constexpr const char* InstructionsFileName = "instructions.html";

// Where the page may lie for an executable in `executableFolder`, in the order looked.
std::vector<std::filesystem::path> InstructionsPlaces(const std::filesystem::path& executableFolder);

// The first of those places that holds a regular file; empty when none does.
std::filesystem::path FindInstructions(const std::filesystem::path& executableFolder);

// The running program's page as a file:// address (LocalFileAddress); empty when it
// is not installed.
std::string InstalledInstructionsAddress();

}  // namespace zandrel
