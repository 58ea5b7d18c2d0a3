/*
 * Draws one text line into a Picture through GDI: fontFor finds or makes a font and keeps it until
 * the painter is destroyed, and drawLine renders the text white on black into a box-sized
 * InkSurface, then reads each lit pixel back as per-channel coverage and mixes the colour in with
 * Blend.
 */
#include "app/win32/Win32TextPainter.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace zandrel {

namespace {

// A 32-bit top-down DIB section in a memory device context, released with the object.
class InkSurface {
public:
    InkSurface(int width, int height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        // A negative height makes the DIB top-down, so row 0 comes first in memory and drawLine
        // can index rows as y - box.top.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        if (dc_) bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        if (bitmap_) old_ = SelectObject(dc_, bitmap_);
    }
    ~InkSurface() {
        // The old bitmap goes back first, because a bitmap still selected into a DC cannot be
        // deleted.
        if (old_) SelectObject(dc_, old_);
        if (bitmap_) DeleteObject(bitmap_);
        if (dc_) DeleteDC(dc_);
    }
    InkSurface(const InkSurface&) = delete;
    InkSurface& operator=(const InkSurface&) = delete;

    bool ok() const { return bits_ != nullptr && old_ != nullptr; }
    HDC dc() const { return dc_; }
    const uint8_t* bits() const { return static_cast<const uint8_t*>(bits_); }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    void* bits_ = nullptr;
};

uint8_t Blend(uint8_t under, uint8_t ink, uint8_t coverage) {
    // Rounds to nearest: under 0, ink 255 and coverage 128 give (32640 + 127) / 255 = 128;
    // coverage 255 gives the ink, and coverage 0 gives the value under.
    return uint8_t((under * (255 - coverage) + ink * coverage + 127) / 255);
}

}  // namespace

Win32TextPainter::~Win32TextPainter() {
    for (const MadeFont& f : fonts_) DeleteObject(f.font);
}

HFONT Win32TextPainter::fontFor(const FontSpec& wanted) {
    // A font that could not be made is not stored, so the next call with that spec tries again.
    for (const MadeFont& f : fonts_)
        if (f.wanted == wanted) return f.font;
    HFONT font = CreateFontA(wanted.height, 0, 0, 0, wanted.weight, wanted.italic ? TRUE : FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, wanted.face.c_str());
    if (font) fonts_.push_back(MadeFont{wanted, font});
    return font;
}

void Win32TextPainter::drawLine(Picture& target, const Rect& box, std::string_view text, const FontSpec& font,
                                ColorRef color) {
    if (text.empty() || target.bitsPerPixel() < 24 || box.empty()) return;
    // Clips to the picture: a box from x = -5 on a 100-wide picture draws x = 0..99, while the ink
    // surface still spans the whole box.
    const int32_t left = std::max(box.left, 0), top = std::max(box.top, 0);
    const int32_t right = std::min(box.right, target.width() - 1), bottom = std::min(box.bottom, target.height() - 1);
    if (right < left || bottom < top) return;
    const int64_t w = box.width(), h = box.height();
    // Caps the surface at 64 MiB (4096 x 4096 x 4).
    if (w > 4096 || h > 4096) return;  // no text line is that large

    InkSurface ink{int(w), int(h)};
    HFONT hfont = fontFor(font);
    if (!ink.ok() || !hfont) return;
    // The surface starts black: white ink on it is the coverage of each channel.
    HGDIOBJ oldFont = SelectObject(ink.dc(), hfont);
    SetBkMode(ink.dc(), TRANSPARENT);
    SetTextColor(ink.dc(), RGB(255, 255, 255));
    RECT area{0, 0, LONG(w), LONG(h)};
    const std::string line(text);
    DrawTextA(ink.dc(), line.c_str(), int(line.size()), &area, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(ink.dc(), oldFont);
    // GDI may batch drawing, so flushing puts the text into the bits before they are read.
    GdiFlush();

    // Only blue, green and red are written, so a 32-bit picture's fourth byte keeps its value.
    const int32_t bytes = target.bitsPerPixel() / 8;
    const size_t inkStride = size_t(w) * 4;
    for (int32_t y = top; y <= bottom; ++y) {
        const uint8_t* src = ink.bits() + size_t(y - box.top) * inkStride;
        uint8_t* row = target.row(y);
        for (int32_t x = left; x <= right; ++x) {
            const uint8_t* c = src + size_t(x - box.left) * 4;  // blue, green, red
            if ((c[0] | c[1] | c[2]) == 0) continue;
            uint8_t* px = row + size_t(x) * bytes;
            px[0] = Blend(px[0], BlueOf(color), c[0]);
            px[1] = Blend(px[1], GreenOf(color), c[1]);
            px[2] = Blend(px[2], RedOf(color), c[2]);
        }
    }
}

}  // namespace zandrel
