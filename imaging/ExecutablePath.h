// The path of the running program's executable, from which the text recogniser's
// learning folder is derived. A test or a tool may set it; until then it is read from
// the running process (GetModuleFileNameW on Windows, /proc/self/exe on Linux), and
// is empty where neither answers.
#pragma once

#include <filesystem>

namespace zandrel {

std::filesystem::path ExecutablePath();
// An empty path goes back to the default.
void SetExecutablePath(const std::filesystem::path& path);

}  // namespace zandrel
