// Drawing text into a picture: the one drawing operation of the dialog that needs the
// platform's fonts. A backend implements it (the system's text drawing); tests and
// tools use SimTextPainter, which draws a fixed bitmap font.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace zandrel {

struct FontSpec {
    std::string face;
    // As the dialog's fonts are given: negative is the character height in pixels
    // (without internal leading), positive the cell height.
    int32_t height = 0;
    int32_t weight = 400;  // 400 normal, 700 bold
    bool italic = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

class TextPainter {
public:
    virtual ~TextPainter() = default;
    // Draws `text` on one line, left and top aligned in `box` (inclusive corners), in
    // `color` on a transparent background. Pixels outside the box or the picture do
    // not change.
    virtual void drawLine(Picture& target, const Rect& box, std::string_view text, const FontSpec& font,
                          ColorRef color) = 0;
};

}  // namespace zandrel
