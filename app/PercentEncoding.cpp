/*
 * Percent-encodes text byte by byte: unreserved ASCII and any byte the caller's predicate keeps by
 * index pass through unchanged.
 */
#include "app/PercentEncoding.h"

#include <cstdio>

namespace zandrel {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

std::string PercentEncoded(std::string_view text, const std::function<bool(size_t)>& alsoKept) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsUnreserved(c) || (alsoKept && alsoKept(i))) {
            out += char(c);
        } else {
            char hex[4];
            // Four bytes hold "%", two uppercase hex digits and the terminator; a blank (0x20)
            // becomes "%20".
            std::snprintf(hex, sizeof hex, "%%%02X", unsigned(c));
            out += hex;
        }
    }
    return out;
}

}  // namespace zandrel
