#include "app/InstanceName.h"

namespace zandrel {

namespace {

// Well within a Unix socket's path limit (108 bytes) beside the runtime folder.
constexpr size_t MaxDisplayPart = 64;

bool Kept(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

}  // namespace

std::string InstanceName(std::string_view display) {
    // The leading ":" of a local display says nothing.
    if (!display.empty() && display.front() == ':') display.remove_prefix(1);
    std::string name = "zandrel";
    if (display.empty()) return name;
    name += '-';
    for (char c : display.substr(0, MaxDisplayPart)) name += Kept(c) ? c : '_';
    return name;
}

}  // namespace zandrel
