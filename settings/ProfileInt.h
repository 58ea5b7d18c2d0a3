// Integers of the settings file, read as the Windows profile functions read them.
#pragma once

#include <cstdint>
#include <string_view>

namespace zandrel {

// The integer a value text starts with: blanks (spaces, tabs) are skipped, then an
// optional '+' or '-', then decimal digits up to the first character that is not one.
// Whatever follows the digits is ignored ("12abc" and "12 # fast" read 12); a text
// without digits reads 0 ("abc", "-", "0x10" reads 0 as well: only decimal is read).
// Digits accumulate modulo 2^32, as the Windows functions do, and the result is that
// value as a signed 32-bit number ("4294967297" reads 1, "2147483648" reads
// -2147483648). An empty or blank text is no number at all: it reads `missing`.
int32_t ParseProfileInt(std::string_view text, int32_t missing);

}  // namespace zandrel
