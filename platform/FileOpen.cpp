/*
 * Opens files and converts between paths and UTF-8 text so that a UTF-8 name reaches the system
 * unchanged; on Windows the name and mode are passed as wide characters.
 */
#include "platform/FileOpen.h"

#include <cstring>
#include <exception>
#include <string>

namespace zandrel::platform {

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
    if (path.empty() || !mode) return nullptr;
#ifdef _WIN32
    // The mode letters are ASCII, so widening each byte by its value gives the same mode for
    // _wfopen.
    const std::wstring wideMode(mode, mode + std::strlen(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

std::filesystem::path Utf8Path(std::string_view utf8) {
    try {
        return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
    } catch (const std::exception&) {
        return {};
    }
}

std::string Utf8String(const std::filesystem::path& path) {
    try {
        const std::u8string utf8 = path.u8string();
        return std::string(utf8.begin(), utf8.end());
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace zandrel::platform
