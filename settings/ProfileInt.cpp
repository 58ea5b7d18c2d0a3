/*
 * Reads into an unsigned accumulator, because unsigned wrap modulo 2^32 is defined and signed
 * overflow is not.
 */
#include "settings/ProfileInt.h"

namespace zandrel {

int32_t ParseProfileInt(std::string_view text, int32_t missing) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i == text.size()) return missing;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10u + uint32_t(text[i] - '0');
    // "-5" gives 2^32-5, which converts back to -5.
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

}  // namespace zandrel
