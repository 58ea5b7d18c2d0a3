/*
 * Returns the tool paths compiled in as build macros.
 */
#include "support/ToolPaths.h"

namespace zandrel::testing {

std::string InspectTool() { return ZANDREL_INSPECT_TOOL; }
std::string LearnGlyphsTool() { return ZANDREL_LEARN_TOOL; }

}  // namespace zandrel::testing
