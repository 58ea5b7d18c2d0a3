// Helpers of the dialog tests: a text painter that records its calls, and comparing
// parts of pictures.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/Picture.h"
#include "ui/TextPainter.h"

namespace zandrel {

inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

}  // namespace zandrel

namespace zandrel::testing {

struct TextCall {
    Rect box;
    std::string text;
    FontSpec font;
    ColorRef color;
};

class RecordingTextPainter : public TextPainter {
public:
    void drawLine(Picture&, const Rect& box, std::string_view text, const FontSpec& font, ColorRef color) override {
        calls.push_back(TextCall{box, std::string(text), font, color});
    }
    std::vector<TextCall> calls;
};

// How many pixels of the rectangle (clipped to both pictures) differ between a and b.
inline int CountDifferences(const Picture& a, const Picture& b, const Rect& r) {
    int n = 0;
    for (int32_t y = r.top; y <= r.bottom; ++y)
        for (int32_t x = r.left; x <= r.right; ++x)
            if (x >= 0 && y >= 0 && x < a.width() && y < a.height() && x < b.width() && y < b.height() &&
                a.pixel(x, y) != b.pixel(x, y))
                ++n;
    return n;
}

// How many pixels of the rectangle have the colour.
inline int CountColor(const Picture& p, const Rect& r, ColorRef c) {
    int n = 0;
    for (int32_t y = r.top; y <= r.bottom; ++y)
        for (int32_t x = r.left; x <= r.right; ++x)
            if (x >= 0 && y >= 0 && x < p.width() && y < p.height() && p.pixel(x, y) == c) ++n;
    return n;
}

}  // namespace zandrel::testing
