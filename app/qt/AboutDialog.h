// The about dialog "About Zandrel" (template 100) on Qt: the product, the maker's
// notice, and two blue lines, "Instructions" under "Website" and the contact line under
// "Contact". A click on a line ends the dialog with that line (exec() returns its
// AboutLink as an int), so that what it opens is not blocked by the modal box.
#pragma once

#include <QDialog>
#include <QRect>
#include <QString>

#include <string>

#include "app/DialogWindow.h"

namespace zandrel {

class AboutDialog final : public QDialog {
public:
    AboutDialog(QWidget* parent, const std::string& contactLine);

    // What exec() returned, as the line clicked.
    static AboutLink linkOf(int result);

    // The areas of the hidden controls 1062 (website) and 1063 (contact).
    static QRect websiteArea();
    static QRect contactArea();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    QString contactLine_;
};

}  // namespace zandrel
