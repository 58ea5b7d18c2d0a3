// Where tests, benchmarks and development tools find the source tree's files and the
// tools the build made. The paths are compiled into one small file of their own, not
// into the compile lines of the files that use them, so that a compiler cache shares
// those files' objects between two checkouts in different folders.
#pragma once

#include <string>

namespace zandrel::testing {

// The recorded replica screens and their ground truth (tests/fixtures).
std::string FixturesDir();
// The root of the source tree.
std::string SourceDir();

}  // namespace zandrel::testing
