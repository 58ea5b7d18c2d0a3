#include "imaging/GlyphTables.h"

namespace zandrel {

GlyphTables::GlyphTables(std::vector<int32_t> table) : own_(std::make_shared<const Own>(std::move(table))) {}

}  // namespace zandrel
