// The Qt widgets that show the portable dialog: the skinned client area, the four
// bitmap buttons and the hint display. Each paints what its portable object paints
// into a picture and feeds it the pointer's events.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

#include "platform/Picture.h"
#include "ui/SkinButton.h"
#include "ui/HintDisplay.h"
#include "ui/SkinDialog.h"
#include "ui/TextPainter.h"

namespace zandrel {

// A 24- or 32-bit picture as an image Qt can draw (a copy).
QImage ToQImage(const Picture& picture);
// An embedded dialog picture (skin, face or icon) as an image; a null image when the
// program lacks it.
QImage UiArtImage(int32_t id);

class SkinClientWidget final : public QWidget {
public:
    SkinClientWidget(SkinDialog& skin, TextPainter& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    SkinDialog& skin_;
    TextPainter& text_;
};

class SkinButtonWidget final : public QWidget {
public:
    // `command` runs with the button's control id when a click on it ends inside it
    // while the button is enabled.
    SkinButtonWidget(SkinButton& button, int32_t control, std::function<void(int32_t)> command, QWidget* parent);
    SkinButton& button() const { return button_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void carryOut(const ButtonRequests& requests);

    SkinButton& button_;
    int32_t control_;
    std::function<void(int32_t)> command_;
};

class HintDisplayWidget final : public QWidget {
public:
    HintDisplayWidget(HintDisplay& display, TextPainter& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    HintDisplay& display_;
    TextPainter& text_;
    Picture shown_;
};

}  // namespace zandrel
