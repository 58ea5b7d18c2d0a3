/*
 * Wraps text in double quotes, escaping quotes and backslashes and dropping every byte outside
 * printable ASCII.
 */
#include "app/JsonString.h"

namespace zandrel {

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c >= 0x20 && c <= 0x7E) out += c;
    }
    return out + "\"";
}

}  // namespace zandrel
