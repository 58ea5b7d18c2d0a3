/*
 * Builds a fixed-size modal about box laid out in dialog units through DialogRect, with labels for
 * the fixed texts and an OK button. The two link lines are not widgets. paintEvent draws them into
 * websiteArea() and contactArea(), and mouseMoveEvent shows a hand cursor over them.
 * mousePressEvent ends the dialog with the matching AboutLink value, and linkOf turns exec()'s int
 * back into that value.
 */
#include "app/qt/AboutDialog.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "app/AboutText.h"
#include "app/DialogIds.h"
#include "app/qt/DialogUnits.h"
#include "app/qt/SkinWidgets.h"

namespace zandrel {

namespace {

// Creates a word-wrapped label owned by parent. AlignTop is added to the given horizontal
// alignment, so text that wraps starts at the top of its rectangle.
QLabel* Text(QWidget* parent, const char* text, QRect at, Qt::Alignment align) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setGeometry(at);
    label->setAlignment(align | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// In pixels, DialogRect(141, 61, 89, 11) gives x 141*6/4 = 211, y 61*13/8 = 99, width 133 and
// height 17; the contact area below spans x 10 to 175, so the two never overlap.
QRect AboutDialog::websiteArea() { return DialogRect(141, 61, 89, 11); }
QRect AboutDialog::contactArea() { return DialogRect(7, 61, 110, 11); }

// Any value other than the two links' numbers gives None, including the one OK passes.
AboutLink AboutDialog::linkOf(int result) {
    if (result == int(AboutLink::Website)) return AboutLink::Website;
    if (result == int(AboutLink::Contact)) return AboutLink::Contact;
    return AboutLink::None;
}

AboutDialog::AboutDialog(QWidget* parent, const std::string& contactLine)
    : QDialog(parent), contactLine_(QString::fromStdString(contactLine)) {
    setWindowTitle(QString::fromUtf8(AboutCaption));
    setFont(DialogFont());
    setFixedSize(DialogRect(0, 0, 237, 140).size());
    // Needed so that mouseMoveEvent arrives while no button is held, which the hand cursor over
    // the links depends on.
    setMouseTracking(true);

    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap::fromImage(UiArtImage(MainIcon)));
    icon->setGeometry(DialogRect(11, 17, 20, 20));
    Text(this, AboutProductLine, DialogRect(40, 10, 119, 8), Qt::AlignLeft);
    Text(this, AboutMakerNotice, DialogRect(40, 25, 181, 25), Qt::AlignLeft);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(DialogRect(180, 7, 50, 14));
    ok->setDefault(true);
    // OK ends it with no line: accept() would return 1, a line's number.
    connect(ok, &QPushButton::clicked, this, [this] { done(int(AboutLink::None)); });
    Text(this, AboutContactTitle, DialogRect(9, 51, 88, 8), Qt::AlignHCenter);
    Text(this, AboutWebsiteTitle, DialogRect(137, 51, 88, 8), Qt::AlignHCenter);
    // The notices in a small font: 11 pixels high, extra light.
    QFont small = font();
    small.setPixelSize(11);
    small.setWeight(QFont::ExtraLight);
    for (QLabel* notice : {Text(this, AboutLegalNotice, DialogRect(7, 74, 223, 24), Qt::AlignHCenter),
                           Text(this, AboutTrademarkNotice, DialogRect(7, 99, 223, 37), Qt::AlignHCenter)})
        notice->setFont(small);
}

void AboutDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QColor(int(AboutLinkRed), int(AboutLinkGreen), int(AboutLinkBlue)));
    p.drawText(websiteArea(), Qt::AlignCenter, QString::fromUtf8(AboutInstructionsLine));
    p.drawText(contactArea(), Qt::AlignCenter, contactLine_);
}

void AboutDialog::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    setCursor(websiteArea().contains(at) || contactArea().contains(at) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void AboutDialog::mousePressEvent(QMouseEvent* event) {
    // Only a left click inside one of the painted areas ends the dialog. Because the areas are
    // disjoint, at most one of the two done() calls applies.
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    if (websiteArea().contains(at)) done(int(AboutLink::Website));
    if (contactArea().contains(at)) done(int(AboutLink::Contact));
}

}  // namespace zandrel
