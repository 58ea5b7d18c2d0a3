// The name under which a running Zandrel can be found by a later start of it: one
// program per user and X display (a display of its own is another desktop, whose
// window a program on this one could not bring forward). The name is safe as a file
// name: the display's letters, digits and ". _ -" kept, anything else made "_".
#pragma once

#include <string>
#include <string_view>

namespace zandrel {

// "zandrel-<display>" (":0" gives "zandrel-0", "localhost:10.0" "zandrel-localhost_10.0");
// "zandrel" without a display name. At most 64 characters of the display are used.
std::string InstanceName(std::string_view display);

}  // namespace zandrel
