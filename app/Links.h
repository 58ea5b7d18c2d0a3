// The addresses the program hands to the desktop's shell, and the rule every shell
// applies before it opens one: a page of the game site over https, built from a host
// name the settings validated, or the instructions installed with the program as a
// local file. Nothing else is opened, so no text of the settings file can make the
// shell run a program or open a page elsewhere.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zandrel {

// The game page's path and query on the game site; only its host is configuration.
inline constexpr std::string_view GamePagePath = "/games/whtbb?";

// "https://<host>/games/whtbb?"; empty when `host` is no host name (IsHostName).
std::string GamePageAddress(std::string_view host);

// The file:// address of an absolute path ("file:///usr/share/zandrel/instructions.html",
// "file:///C:/Program%20Files/Zandrel/instructions.html"): UTF-8, every byte but
// letters, digits, "-._~", "/" and a drive's ":" percent-encoded. Empty for a relative
// or empty path.
std::string LocalFileAddress(const std::filesystem::path& file);

// Whether a shell may open the target: an https address whose host is a host name and
// whose path and query hold only URL characters (no blank, quote, backslash or control
// character), or exactly `localPage`, the installed instructions' address (never an
// empty one).
bool MayOpen(std::string_view target, std::string_view localPage);

}  // namespace zandrel
