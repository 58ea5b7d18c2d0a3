/*
 * Returns the source tree paths compiled in as ZANDREL_SOURCE_DIR.
 */
#include "support/SourcePaths.h"

namespace zandrel::testing {

std::string FixturesDir() { return ZANDREL_SOURCE_DIR "/tests/fixtures"; }
std::string SourceDir() { return ZANDREL_SOURCE_DIR; }

}  // namespace zandrel::testing
