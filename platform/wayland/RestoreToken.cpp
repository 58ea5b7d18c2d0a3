#include "platform/wayland/RestoreToken.h"

#include <fstream>
#include <system_error>

namespace zandrel::platform {

namespace {

// Portals hand out short printable tokens (UUIDs, as a rule); anything else in the
// file is not one of theirs.
constexpr size_t MaxTokenLength = 256;

bool Plausible(const std::string& token) {
    if (token.empty() || token.size() > MaxTokenLength) return false;
    for (char c : token)
        if (c <= ' ' || c > '~') return false;
    return true;
}

}  // namespace

std::string ReadRestoreToken(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    return Plausible(line) ? line : std::string();
}

bool WriteRestoreToken(const std::filesystem::path& file, const std::string& token) {
    std::error_code error;
    if (token.empty()) return std::filesystem::remove(file, error) || !error;
    if (!Plausible(token)) return false;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::trunc);
    out << token << '\n';
    return bool(out.flush());
}

}  // namespace zandrel::platform
