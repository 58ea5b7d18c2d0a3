/*
 * Converts between UTF-8 and UTF-16 in two passes: a first call with no buffer returns the length,
 * a second fills a string of exactly that size. Empty input, input over INT_MAX (the calls take
 * int lengths) and a failed sizing call all give an empty string.
 */
#include "app/win32/WideText.h"

#include <climits>

namespace zandrel {

std::wstring Widen(std::string_view utf8) {
    if (utf8.empty() || utf8.size() > size_t(INT_MAX)) return std::wstring();
    const int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    if (count <= 0) return std::wstring();
    std::wstring out(size_t(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), count);
    return out;
}

std::string Narrow(std::wstring_view wide) {
    if (wide.empty() || wide.size() > size_t(INT_MAX)) return std::string();
    const int count = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    if (count <= 0) return std::string();
    std::string out(size_t(count), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), out.data(), count, nullptr, nullptr);
    return out;
}

std::string WindowTextUtf8(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) return std::string();
    // One extra slot because GetWindowTextW counts and writes the terminating null; the resize
    // then keeps only the characters copied.
    std::wstring text(size_t(length) + 1, L'\0');
    const int got = GetWindowTextW(window, text.data(), length + 1);
    text.resize(size_t(got > 0 ? got : 0));
    return Narrow(text);
}

void SetWindowTextUtf8(HWND window, std::string_view text) { SetWindowTextW(window, Widen(text).c_str()); }

}  // namespace zandrel
