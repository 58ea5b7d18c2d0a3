#include "app/win32/PictureGdi.h"

namespace zandrel {

bool BlitPicture(HDC dc, int x, int y, const Picture& picture) {
    if (!picture || picture.bitsPerPixel() != 32) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = picture.width();
    info.bmiHeader.biHeight = -picture.height();  // rows top-down, as the picture keeps them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // A 32-bit row has no padding, so the rows follow each other from row 0 on.
    const int lines = SetDIBitsToDevice(dc, x, y, DWORD(picture.width()), DWORD(picture.height()), 0, 0, 0,
                                        UINT(picture.height()), picture.row(0), &info, DIB_RGB_COLORS);
    return lines > 0;
}

}  // namespace zandrel
