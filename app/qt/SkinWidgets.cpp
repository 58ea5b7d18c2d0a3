/*
 * Bridges the portable dialog objects to Qt widgets. Each paint makes a fresh picture or reuses a
 * kept one, lets the skin, button or hint display draw into it, and shows it through ToQImage.
 * Pointer, focus and resize events become the calls those objects expect. A button's answers come
 * back as requests that carryOut applies, and a finished click runs the command with the button's
 * control id.
 */
#include "app/qt/SkinWidgets.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "ui/UiArt.h"

namespace zandrel {

QImage ToQImage(const Picture& picture) {
    // A null picture, or one under 24 bits, gives a null image; otherwise each pixel is copied
    // through pixel() into an opaque RGB32 image.
    if (!picture || picture.bitsPerPixel() < 24) return QImage();
    QImage image(picture.width(), picture.height(), QImage::Format_RGB32);
    for (int32_t y = 0; y < picture.height(); ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int32_t x = 0; x < picture.width(); ++x) {
            const ColorRef c = picture.pixel(x, y);
            out[x] = qRgb(RedOf(c), GreenOf(c), BlueOf(c));
        }
    }
    return image;
}

QImage UiArtImage(int32_t id) { return ToQImage(LoadUiBitmap(id)); }

SkinClientWidget::SkinClientWidget(SkinDialog& skin, TextPainter& text, QWidget* parent)
    : QWidget(parent), skin_(skin), text_(text) {
}

void SkinClientWidget::paintEvent(QPaintEvent*) {
    // A new 32-bit picture the widget's size is made each time, so the skin repaints the whole
    // client area.
    Picture client = Picture::create(width(), height(), 32);
    skin_.paint(client, text_);
    QPainter(this).drawImage(0, 0, ToQImage(client));
}

// The skin learns the new size here, before the paint that follows the resize.
void SkinClientWidget::resizeEvent(QResizeEvent*) { skin_.resize(width(), height()); }

SkinButtonWidget::SkinButtonWidget(SkinButton& button, int32_t control, std::function<void(int32_t)> command,
                                   QWidget* parent)
    : QWidget(parent), button_(button), control_(control), command_(std::move(command)) {
    // A window of its own, so that the window under the pointer can be told to be
    // this button (the hold-to-stop rule spares a hold on "AutoPlay").
    setAttribute(Qt::WA_NativeWindow);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void SkinButtonWidget::paintEvent(QPaintEvent*) {
    Picture face = Picture::create(width(), height(), 32);
    button_.draw(face);
    QPainter(this).drawImage(0, 0, ToQImage(face));
}

void SkinButtonWidget::carryOut(const ButtonRequests& requests) {
    // Only a request to repaint is acted on, and update() schedules it rather than painting at
    // once.
    if (requests.invalidate) update();
}

void SkinButtonWidget::enterEvent(QEnterEvent*) {
    MouseMove move;
    // The pointer came over this button without the button holding a capture.
    move.under = MouseMove::Under::ThisButton;
    carryOut(button_.onMouseMove(move));
}

void SkinButtonWidget::leaveEvent(QEvent*) {
    // Qt tells the leave itself; to the button it is a move seen through its capture
    // with the pointer over another window.
    MouseMove move;
    move.holdsCapture = true;
    move.under = MouseMove::Under::OtherWindow;
    carryOut(button_.onMouseMove(move));
}

void SkinButtonWidget::focusOutEvent(QFocusEvent*) { carryOut(button_.onFocusLost()); }

void SkinButtonWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !button_.enabled()) return;
    // Only the left button presses an enabled button; the command waits for the release.
    button_.setPressed(true);
    update();
}

void SkinButtonWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !button_.pressed()) return;
    // The press ends wherever the release happens. The command runs only when the release is
    // inside the widget and the button is still enabled, so dragging off cancels the click.
    button_.setPressed(false);
    update();
    if (rect().contains(event->position().toPoint()) && button_.enabled() && command_) command_(control_);
}

HintDisplayWidget::HintDisplayWidget(HintDisplay& display, TextPainter& text, QWidget* parent)
    : QWidget(parent), display_(display), text_(text) {
}

void HintDisplayWidget::paintEvent(QPaintEvent*) {
    // The display draws into shown_, the widget's own picture kept between paints, and that
    // picture is shown as it is.
    display_.paint(shown_, text_);
    QPainter(this).drawImage(0, 0, ToQImage(shown_));
}

}  // namespace zandrel
