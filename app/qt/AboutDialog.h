// The about dialog "About Zandrel" (template 100) on Qt: the product, the maker's
// notice, and two blue lines that open the maker's website and support page.
#pragma once

#include <QDialog>
#include <QRect>

namespace zandrel {

class AboutDialog final : public QDialog {
public:
    explicit AboutDialog(QWidget* parent);

    // The areas of the hidden controls 1062 (website) and 1063 (contact).
    static QRect websiteArea();
    static QRect contactArea();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
};

}  // namespace zandrel
