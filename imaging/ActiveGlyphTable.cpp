/*
 * Keeps one process-wide pointer to the installed index; each guard swaps its own index in and
 * restores the previous pointer when destroyed, so nested guards unwind in reverse order.
 */
#include "imaging/ActiveGlyphTable.h"

#include <atomic>

namespace zandrel {

namespace {

std::atomic<const GlyphIndex*> installed{nullptr};

}  // namespace

const GlyphIndex& ActiveGlyphIndex() {
    const GlyphIndex* index = installed.load(std::memory_order_acquire);
    return index ? *index : BuiltInGlyphIndex();
}

UseGlyphTable::UseGlyphTable(std::vector<int32_t> table)
    : table_(std::move(table)), index_(table_), previous_(installed.exchange(&index_, std::memory_order_acq_rel)) {}

UseGlyphTable::~UseGlyphTable() { installed.store(previous_, std::memory_order_release); }

}  // namespace zandrel
