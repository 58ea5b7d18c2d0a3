// Dialog units of the dialogs' font, "MS Sans Serif" 8 points, in pixels at 96 dots
// per inch: a horizontal unit is a quarter of the 6-pixel average character width, a
// vertical one an eighth of the 13-pixel character height.
#pragma once

#include <QFont>
#include <QRect>

namespace zandrel {

inline QRect DialogRect(int x, int y, int width, int height) {
    return QRect(x * 6 / 4, y * 13 / 8, width * 6 / 4, height * 13 / 8);
}

// Where the dialogs' own face is missing, faces about as narrow, so that the texts fit
// the controls' places.
inline QFont DialogFont() {
    QFont f;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                   QStringLiteral("DejaVu Sans Condensed")});
    f.setPixelSize(11);
    return f;
}

}  // namespace zandrel
