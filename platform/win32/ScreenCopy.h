// Copying the screen into a bitmap of the program's own.
#pragma once

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the MinGW C++ headers may have set it
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>

namespace zandrel::platform {

// The header of a 32-bit picture of w x h pixels with rows top-down, as a Picture's.
BITMAPINFO TopDownInfo(int32_t w, int32_t h);

// Copies the w x h pixels of the screen at (screenX, screenY) to (0, 0) of the bitmap
// selected into `target`, in bands of at most CaptureBandBytes (see the .cpp); false
// when the system refuses any band.
bool CopyScreen(HDC target, HDC screen, int32_t screenX, int32_t screenY, int32_t w, int32_t h);

}  // namespace zandrel::platform
