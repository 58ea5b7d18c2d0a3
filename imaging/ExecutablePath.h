// The path of the running program's executable, from which the text recogniser's
// learning folder is derived. The platform layer (or a test, or a tool) sets it; until
// then it is read from the running process where the system offers that portably,
// and is empty otherwise.
#pragma once

#include <filesystem>

namespace zandrel {

std::filesystem::path ExecutablePath();
// An empty path goes back to the default.
void SetExecutablePath(const std::filesystem::path& path);

}  // namespace zandrel
