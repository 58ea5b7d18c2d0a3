// Text drawing for the dialog's pictures with GDI's fonts: the line is drawn in white
// on black into a DIB section of the box's size, and that coverage blends the colour
// into the picture, so only the ink lands and the skin shows between the strokes.
#pragma once

#include <windows.h>

#include <vector>

#include "ui/TextPainter.h"

namespace zandrel {

class Win32TextPainter final : public TextPainter {
public:
    Win32TextPainter() = default;
    ~Win32TextPainter() override;
    Win32TextPainter(const Win32TextPainter&) = delete;
    Win32TextPainter& operator=(const Win32TextPainter&) = delete;

    void drawLine(Picture& target, const Rect& box, std::string_view text, const FontSpec& font,
                  ColorRef color) override;

private:
    // The font asked for, made on first use and kept (the dialog uses two).
    HFONT fontFor(const FontSpec& wanted);

    struct MadeFont {
        FontSpec wanted;
        HFONT font;
    };
    std::vector<MadeFont> fonts_;
};

}  // namespace zandrel
