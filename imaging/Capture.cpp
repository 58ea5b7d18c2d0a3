/*
 * Serves every capture from either the live desktop or the cached window snapshot.
 * TakeWindowSnapshot clears the sampling record and fills the snapshot from the desktop;
 * CaptureRect then crops from it and blanks any crop that the sampling does not bear out.
 * CropBitmap copies only the part of the rectangle that overlaps the source, keeping the source's
 * depth and palette.
 */
#include "imaging/Capture.h"

#include <algorithm>
#include <cstring>

#include "imaging/Drawing.h"

namespace zandrel {

Picture WindowSnapshot;
std::optional<SnapshotSampling> WindowSnapshotSampling;

Size BitmapSize(const Picture& bitmap) { return Size{bitmap.width(), bitmap.height()}; }

bool CaptureScreenRect(WindowHandle window, const Rect& rect, Picture& out, bool drawFrame) {
    platform::Desktop& desktop = platform::CurrentDesktop();
    out = desktop.captureArea(window, rect);
    if (drawFrame) desktop.drawFrame(window, rect, SearchAreaPen);
    return !out.isNull();
}

bool CropBitmap(const Picture& source, const Rect& rect, Picture& out) {
    out.reset();
    // An empty or oversized rectangle, or no source, leaves out empty yet still returns true.
    if (!source || rect.empty() || rect.width() > INT32_MAX || rect.height() > INT32_MAX) return true;
    const int32_t w = int32_t(rect.width()), h = int32_t(rect.height());
    out = Picture::create(w, h, source.bitsPerPixel());
    if (!out) return true;
    out.palette() = source.palette();
    // Columns that overlap the source: left -5 on a 10-wide source with width 20 gives x0 5 and x1
    // 10, copying source columns 0 to 4.
    const int64_t x0 = std::max<int64_t>(0, -int64_t(rect.left));
    const int64_t x1 = std::min<int64_t>(w, int64_t(source.width()) - rect.left);
    for (int32_t y = 0; y < h; ++y) {
        // Clamping keeps the row index inside int32; every row above the source asks for row -1,
        // which the check below skips.
        const uint8_t* src = source.row(int32_t(std::clamp<int64_t>(int64_t(rect.top) + y, -1, INT32_MAX)));
        if (!src || x0 >= x1) continue;  // rows outside the source stay black
        uint8_t* dst = out.row(y);
        const int bits = source.bitsPerPixel();
        if (bits >= 24) {
            const size_t bpp = size_t(bits / 8);
            std::memcpy(dst + bpp * x0, src + bpp * (rect.left + x0), bpp * size_t(x1 - x0));
        } else {
            for (int64_t x = x0; x < x1; ++x) {
                const int64_t sx = rect.left + x;
                unsigned index;
                if (bits == 8) index = src[sx];
                else if (bits == 4) index = (sx % 2 == 0) ? (src[sx / 2] >> 4) : (src[sx / 2] & 0x0F);
                else index = (src[sx / 8] >> (7 - sx % 8)) & 1;
                if (bits == 8) dst[x] = uint8_t(index);
                else if (bits == 4) dst[x / 2] |= uint8_t(x % 2 == 0 ? index << 4 : index);
                else dst[x / 8] |= uint8_t(index << (7 - x % 8));
            }
        }
    }
    return true;
}

bool SnapshotTrusted(const Rect& rect) {
    return !WindowSnapshotSampling || SamplingHolds(WindowSnapshotSampling->window, WindowSnapshotSampling->sampling, rect);
}

bool CaptureRect(WindowHandle window, const Rect& rect, Picture& out, bool drawFrame) {
    if (window == platform::CurrentDesktop().desktopWindow()) return CaptureScreenRect(window, rect, out, drawFrame);
    CropBitmap(WindowSnapshot, rect, out);
    // An untrusted area keeps its size and depth but gets a fresh picture with none of the
    // snapshot's pixels.
    if (out && !SnapshotTrusted(rect)) out = Picture::create(out.width(), out.height(), out.bitsPerPixel());
    return !out.isNull();
}

void TakeWindowSnapshot(WindowHandle window, Picture& snapshot) {
    platform::Desktop& desktop = platform::CurrentDesktop();
    Rect r;
    const bool known = desktop.windowRect(window, r);
    snapshot.reset();
    // The sampling record belongs to the old snapshot, so it is dropped even when the window's
    // rectangle is unknown and the snapshot stays empty.
    WindowSnapshotSampling.reset();
    if (known) CaptureRect(desktop.desktopWindow(), r, snapshot, false);
}

}  // namespace zandrel
