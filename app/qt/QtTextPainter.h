// Text drawing for the dialog's pictures with Qt's fonts: the line is drawn into a
// transparent image and blended into the picture, so the skin shows between strokes.
#pragma once

#include "ui/TextPainter.h"

namespace zandrel {

class QtTextPainter final : public TextPainter {
public:
    void drawLine(Picture& target, const Rect& box, std::string_view text, const FontSpec& font,
                  ColorRef color) override;
};

}  // namespace zandrel
