// The development tools the build made, for the tests that run them as a player or a
// developer would (see SourcePaths.h for why these are functions).
#pragma once

#include <string>

namespace zandrel::testing {

std::string InspectTool();      // zandrel-inspect
std::string LearnGlyphsTool();  // zandrel-learn-glyphs

}  // namespace zandrel::testing
