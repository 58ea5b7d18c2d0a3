// Where the running program's executable lies, as the system reports it: empty when
// the system does not say.
#pragma once

#include <filesystem>

namespace zandrel::platform {

std::filesystem::path RunningExecutablePath();

}  // namespace zandrel::platform
