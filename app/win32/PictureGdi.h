// Pictures on GDI: a 32-bit picture copied to a device context in one block, and the
// window handles of the portable interfaces.
#pragma once

#include <windows.h>

#include "platform/Desktop.h"
#include "platform/Picture.h"

namespace zandrel {

// Copies a 32-bit picture unstretched with its top-left corner at (x, y); false for
// any other picture or when GDI refuses.
bool BlitPicture(HDC dc, int x, int y, const Picture& picture);

inline platform::WindowHandle ToHandle(HWND window) {
    return platform::WindowHandle(reinterpret_cast<uintptr_t>(window));
}
inline HWND ToHwnd(platform::WindowHandle window) { return reinterpret_cast<HWND>(uintptr_t(window)); }

}  // namespace zandrel
