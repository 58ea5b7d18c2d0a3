/*
 * Draws one line of UTF-8 text into a 24- or 32-bit picture. ToQFont turns the portable font spec
 * into a Qt font, and Qt renders the text in the colour into a transparent premultiplied image the
 * size of the box. Only the part of the box that lies inside the picture is then blended into it,
 * pixel by pixel.
 */
#include "app/qt/QtTextPainter.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>

namespace zandrel {

namespace {

QFont ToQFont(const FontSpec& wanted) {
    // For the pixel size below, a height of -16 gives 16 pixels, a height of 20 gives 20 * 4 / 5 =
    // 16, and 0 still gives 1.
    QFont f(QString::fromStdString(wanted.face));
    // A negative height is the character height; a positive one the cell, of which
    // about a fifth is leading.
    f.setPixelSize(std::max(1, wanted.height < 0 ? -wanted.height : wanted.height * 4 / 5));
    // Weights of 700 and up draw bold, 200 and below extra light, and anything between (400, say)
    // normal.
    f.setWeight(wanted.weight >= 700 ? QFont::Bold : wanted.weight <= 200 ? QFont::ExtraLight : QFont::Normal);
    f.setItalic(wanted.italic);
    return f;
}

}  // namespace

void QtTextPainter::drawLine(Picture& target, const Rect& box, std::string_view text, const FontSpec& font,
                             ColorRef color) {
    if (text.empty() || target.bitsPerPixel() < 24) return;
    const int32_t left = std::max(box.left, 0), top = std::max(box.top, 0);
    const int32_t right = std::min(box.right, target.width() - 1), bottom = std::min(box.bottom, target.height() - 1);
    if (right < left || bottom < top) return;
    // The ink image covers the whole box, even past the picture's edges, so the text keeps its
    // place in the box. A box from left -10 to right 39 makes 50 columns, and picture columns 0 to
    // 39 take ink columns 10 to 49.
    const int32_t w = box.right - box.left + 1, h = box.bottom - box.top + 1;
    if (w <= 0 || h <= 0) return;

    QImage ink(w, h, QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    {
        QPainter p(&ink);
        p.setFont(ToQFont(font));
        p.setPen(QColor(RedOf(color), GreenOf(color), BlueOf(color)));
        p.drawText(QRect(0, 0, w, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   QString::fromUtf8(text.data(), qsizetype(text.size())));
    }
    // The bytes run blue, green, red, and the fourth byte of a 32-bit picture is left as it was.
    const int32_t bytes = target.bitsPerPixel() / 8;
    for (int32_t y = top; y <= bottom; ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(ink.constScanLine(y - box.top));
        uint8_t* row = target.row(y);
        for (int32_t x = left; x <= right; ++x) {
            const QRgb s = src[x - box.left];
            const int a = qAlpha(s);
            if (a == 0) continue;
            // With alpha 128, a destination byte of 200 and a premultiplied blue of 64, the blue
            // byte becomes 200 * 127 / 255 + 64 = 99 + 64 = 163.
            uint8_t* px = row + size_t(x) * bytes;
            // Premultiplied: destination x (1 - a) + source.
            px[0] = uint8_t(px[0] * (255 - a) / 255 + qBlue(s));
            px[1] = uint8_t(px[1] * (255 - a) / 255 + qGreen(s));
            px[2] = uint8_t(px[2] * (255 - a) / 255 + qRed(s));
        }
    }
}

}  // namespace zandrel
