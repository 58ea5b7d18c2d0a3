/*
 * Builds a private table and its index over that table.
 */
#include "imaging/GlyphTables.h"

namespace zandrel {

GlyphTables::GlyphTables(std::vector<int32_t> table, std::vector<int32_t> taught)
    : own_(std::make_shared<const Own>(std::move(table), taught)) {}

}  // namespace zandrel
