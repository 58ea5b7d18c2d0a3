/*
 * Checks names character by character: a host name is cut at each dot and every piece must pass
 * the label check, and a mailbox's local part is checked before the text after its @ goes through
 * the same host check.
 */
#include "settings/AddressRules.h"

namespace zandrel {

namespace {

constexpr size_t MaxHostName = 253;
constexpr size_t MaxLabel = 63;
constexpr size_t MaxLocalPart = 64;

bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool IsLabel(std::string_view label) {
    if (label.empty() || label.size() > MaxLabel) return false;
    // So "a-b" passes while "-a" and "a-" fail.
    if (label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
        if (!IsLetterOrDigit(c) && c != '-') return false;
    return true;
}

}  // namespace

bool IsHostName(std::string_view text) {
    if (text.empty() || text.size() > MaxHostName) return false;
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        // A leading, trailing or doubled dot leaves an empty piece here, which fails.
        if (!IsLabel(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start)))
            return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

bool IsMailbox(std::string_view text) {
    // The first @ splits; any later @ falls in the host part and fails there.
    const size_t at = text.find('@');
    if (at == std::string_view::npos) return false;
    const std::string_view local = text.substr(0, at);
    if (local.empty() || local.size() > MaxLocalPart) return false;
    if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string_view::npos) return false;
    for (char c : local)
        if (!IsLetterOrDigit(c) && c != '.' && c != '_' && c != '+' && c != '-') return false;
    return IsHostName(text.substr(at + 1));
}

}  // namespace zandrel
