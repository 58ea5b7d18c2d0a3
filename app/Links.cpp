#include "app/Links.h"

#include "app/PercentEncoding.h"
#include "platform/FileOpen.h"
#include "settings/AddressRules.h"

namespace zandrel {

namespace {

constexpr std::string_view Https = "https://";

// The characters a path and query of an address we open may hold: the unreserved
// ones, the delimiters of a path and a query, and "%" of an escape. No blank, quote,
// backslash, angle bracket, brace or control character.
bool IsPathCharacter(unsigned char c) {
    if (IsUnreserved(c)) return true;
    for (char d : std::string_view("/?=&%+:@!$,;")) if (c == static_cast<unsigned char>(d)) return true;
    return false;
}

// A drive's colon: "C:" at the start of the path, after the leading slash.
bool IsDriveColon(const std::string& path, size_t i) {
    return i == 2 && path[0] == '/' && ((path[1] >= 'A' && path[1] <= 'Z') || (path[1] >= 'a' && path[1] <= 'z'));
}

}  // namespace

std::string GamePageAddress(std::string_view host) {
    if (!IsHostName(host)) return {};
    return std::string(Https) + std::string(host) + std::string(GamePagePath);
}

std::string LocalFileAddress(const std::filesystem::path& file) {
    std::string path = platform::Utf8String(file);
    // A network path (\\server\share) is absolute too, whatever the library says.
    const bool network = path.size() > 2 && (path[0] == '\\' || path[0] == '/') && path[1] == path[0];
    if (path.empty() || !(file.is_absolute() || network)) return {};
    for (char& c : path)
        if (c == '\\') c = '/';
    // "C:/x" is "/C:/x" in an address; a network path "//server/share" keeps its two.
    if (path[0] != '/') path.insert(path.begin(), '/');
    const std::string scheme = path.rfind("//", 0) == 0 ? "file:" : "file://";
    return scheme + PercentEncoded(path, [&path](size_t i) {
               return path[i] == '/' || (path[i] == ':' && IsDriveColon(path, i));
           });
}

bool MayOpen(std::string_view target, std::string_view localPage) {
    if (!localPage.empty() && target == localPage) return true;
    if (target.substr(0, Https.size()) != Https) return false;
    const std::string_view rest = target.substr(Https.size());
    const size_t slash = rest.find('/');
    if (!IsHostName(rest.substr(0, slash))) return false;
    if (slash == std::string_view::npos) return true;
    for (char c : rest.substr(slash))
        if (!IsPathCharacter(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace zandrel
