#include "platform/win32/ScreenCopy.h"

#include <algorithm>

namespace zandrel::platform {

namespace {

// Under Wine each copy is one X image request, whose reply comes through the X
// connection's socket. A reply that fits the socket's buffer (208 KB on Debian) arrives
// in one go; a larger one stalls on every refill while the processors idle between
// ticks. A 1366 x 768 window read whole took 33 to 45 ms, in bands of 1 MB 45 ms,
// in bands of 192 KB 4 ms.
constexpr int64_t CaptureBandBytes = 192 * 1024;

}  // namespace

BITMAPINFO TopDownInfo(int32_t w, int32_t h) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

bool CopyScreen(HDC target, HDC screen, int32_t screenX, int32_t screenY, int32_t w, int32_t h) {
    if (w < 1 || h < 1) return false;
    const int32_t bandRows = int32_t(std::clamp<int64_t>(CaptureBandBytes / (int64_t(w) * 4), 1, h));
    for (int32_t y = 0; y < h; y += bandRows) {
        const int32_t rows = std::min(bandRows, h - y);
        if (!BitBlt(target, 0, y, w, rows, screen, screenX, screenY + y, SRCCOPY)) return false;
    }
    return true;
}

}  // namespace zandrel::platform
