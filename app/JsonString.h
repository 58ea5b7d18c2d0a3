// Text as a JSON string, for the files the program writes by hand (the core keeps to
// the standard library).
#pragma once

#include <string>

namespace zandrel {

// Quotes and backslashes escaped, anything unprintable (no glyph reads as that) dropped.
std::string JsonString(const std::string& text);

}  // namespace zandrel
