// Text made safe to stand in an address: the unreserved characters of an address stay,
// every other byte (UTF-8 ones too) is %-escaped.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace zandrel {

bool IsUnreserved(unsigned char c);

// `alsoKept(i)`, when given, lets byte i of the text stay as it is beside the unreserved
// ones (the slashes of a path, say).
std::string PercentEncoded(std::string_view text, const std::function<bool(size_t)>& alsoKept = {});

}  // namespace zandrel
