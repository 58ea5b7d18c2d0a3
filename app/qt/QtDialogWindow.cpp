/*
 * Builds the main window on Qt and implements DialogWindow over it. A DialogFrame main window
 * carries the menu bar filled from MainMenuColumns and a skinned client widget holding four button
 * widgets and the hint display. Menu actions, buttons and keys all go through command(), which
 * hands the id to the attached MainDialog and then repaints what the skin and the display marked
 * as invalid. Closing takes two steps: a close request goes to the dialog first, and close() sets
 * ending_, closes the frame and quits the event loop.
 */
#include "app/qt/QtDialogWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QWindow>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

#include "app/AboutText.h"
#include "app/DialogIds.h"
#include "app/MainDialog.h"
#include "app/MenuTable.h"
#include "app/qt/AboutDialog.h"
#include "app/qt/OptionsDialog.h"
#include "app/qt/QtShell.h"
#include "app/qt/SkinWidgets.h"
#include "ui/SkinLayout.h"

namespace zandrel {

// The top-level window: it reports closing, minimising and the dialog keys.
class DialogFrame final : public QMainWindow {
public:
    // When onClose is unset, every close is accepted. Keys are never passed on to QMainWindow,
    // even when onKey is unset.
    std::function<bool()> onClose;  // true: let the window close
    std::function<void()> onMinimized;
    std::function<void(int)> onKey;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (onClose && !onClose())
            event->ignore();
        else
            event->accept();
    }
    void changeEvent(QEvent* event) override {
        // Reacts only to a state change that leaves the window minimised; the base handler runs in
        // every case.
        if (event->type() == QEvent::WindowStateChange && isMinimized() && onMinimized) onMinimized();
        QMainWindow::changeEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (onKey) onKey(event->key());
    }
};

namespace {

// Index i here matches buttons_[i] and the i-th skin button in the constructor. controlWidget and
// controlButton look controls up by this shared order.
constexpr int32_t ButtonControls[] = {control::ShowHint, control::PlayHint, control::AutoPlay, control::Collapse};

void FillMenu(QMenu& menu, std::span<const MenuEntry> entries, const std::function<void(int32_t)>& command) {
    for (const MenuEntry& e : entries) {
        // An entry without text becomes a separator.
        if (!e.text) {
            menu.addSeparator();
            continue;
        }
        const int32_t id = e.command;
        // The id is copied into each action's lambda, so each menu item reports its own command.
        QObject::connect(menu.addAction(QString::fromUtf8(e.text)), &QAction::triggered, [command, id] { command(id); });
    }
}

}  // namespace

QtDialogWindow::QtDialogWindow(SkinDialog& skin, HintDisplay& display, TextPainter& text, const Settings& settings,
                               std::function<void()> settingsSaved)
    : skin_(skin), display_(display), settings_(settings), settingsSaved_(std::move(settingsSaved)),
      frame_(std::make_unique<DialogFrame>()) {
    frame_->setWindowTitle(DialogCaption);
    // Title bar, system menu and minimise box; no maximise box, no sizing border.
    frame_->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Menu items and skin buttons run through command(), so each command is followed by a repaint.
    const auto run = [this](int32_t id) { command(id); };
    for (const MenuColumn& column : MainMenuColumns)
        FillMenu(*frame_->menuBar()->addMenu(QString::fromUtf8(column.title)), column.entries, run);

    client_ = new SkinClientWidget(skin_, text, frame_.get());
    frame_->setCentralWidget(client_);
    client_->setFixedSize(SkinWidth, SkinHeight);
    SkinButton* const buttons[] = {&skin_.showHintButton(), &skin_.playHintButton(), &skin_.autoPlayButton(),
                                   &skin_.collapseButton()};
    for (size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i] = new SkinButtonWidget(*buttons[i], ButtonControls[i], run, client_);
    displayWidget_ = new HintDisplayWidget(display_, text, client_);
    displayWidget_->setGeometry(DisplayOrigin.x, DisplayOrigin.y, DisplayWidth, DisplayHeight);

    // With no dialog attached, or once ending, the window closes at once. Otherwise the dialog is
    // asked to close, and the frame closes only if ending_ has been set by then, as close() does.
    frame_->onClose = [this] {
        if (ending_ || !dialog_) return true;
        dialog_->close();
        return ending_;
    };
    frame_->onMinimized = [this] {
        if (dialog_) dialog_->onMinimize();
    };
    frame_->onKey = [this](int key) {
        // Escape ends the program through close(). Return and Enter act as the hint button, but
        // only while that button is enabled.
        if (key == Qt::Key_Escape) close();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && skin_.showHintButton().enabled())
            command(control::ShowHint);
    };
    skin_.initialise(SkinWidth, SkinHeight);
}

QtDialogWindow::~QtDialogWindow() = default;

QMainWindow& QtDialogWindow::frame() { return *frame_; }

QImage QtDialogWindow::grab() const { return frame_->grab().toImage(); }

platform::WindowHandle QtDialogWindow::buttonHandle(int32_t control) const {
    QWidget* w = controlWidget(control);
    return w ? platform::WindowHandle(w->winId()) : 0;
}

void QtDialogWindow::show() {
    // Fixes the frame at its size hint, which covers the menu bar and the fixed-size client, so
    // the window cannot be resized by dragging.
    frame_->adjustSize();
    frame_->setFixedSize(frame_->sizeHint());
    frame_->show();
}

void QtDialogWindow::command(int32_t id) {
    // Without an attached dialog, a command only repaints what is already invalid.
    if (dialog_) dialog_->onCommand(id);
    refresh();
}

void QtDialogWindow::refresh() {
    if (!skin_.invalidations().empty()) {
        // take() empties the list. Any skin invalidation repaints the whole client and all four
        // buttons, not single rectangles.
        skin_.invalidations().take();
        client_->update();
        for (SkinButtonWidget* b : buttons_) b->update();
    }
    if (!display_.invalidations().empty()) {
        display_.invalidations().take();
        displayWidget_->update();
    }
}

platform::WindowHandle QtDialogWindow::handle() const {
    // The platform window's own id: changing a window flag (always on top) gives the
    // window a new native window, and the widget's remembered id then names the old one.
    if (const QWindow* native = frame_->windowHandle()) return platform::WindowHandle(native->winId());
    // Falls back to the widget's id while there is no platform window yet.
    return platform::WindowHandle(frame_->winId());
}

void QtDialogWindow::setIcon(int32_t iconResource) {
    frame_->setWindowIcon(QIcon(QPixmap::fromImage(UiArtImage(iconResource))));
}

void QtDialogWindow::setTopmost(bool topmost) {
    // Returns early when the flag already matches, so the window is not re-created for nothing.
    if (frame_->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topmost) return;
    const bool visible = frame_->isVisible();
    frame_->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    // Changing a flag re-creates the window hidden.
    if (visible) frame_->show();
}

void QtDialogWindow::bringToForeground() {
    frame_->raise();
    frame_->activateWindow();
}

WindowSize QtDialogWindow::windowSize() const {
    // Before the frame is shown, its size hint is reported instead of its current size.
    const QSize s = frame_->isVisible() ? frame_->size() : frame_->sizeHint();
    return WindowSize{s.width(), s.height()};
}

void QtDialogWindow::resizeWindow(WindowSize size) {
    // The client area follows the window: the menu bar keeps its height.
    const int32_t menu = windowSize().height - client_->height();
    client_->setFixedSize(size.width, std::max(0, size.height - menu));
    frame_->setFixedSize(size.width, size.height);
}

WindowSize QtDialogWindow::skinSize() const { return WindowSize{SkinWidth, SkinHeight}; }

// Qt scales the whole window by the screen's scale itself, so the dialog's own rule
// for large screens must not add to it: the dialog sees 96 dots per inch.
int32_t QtDialogWindow::logicalDpiX() const { return 96; }
int32_t QtDialogWindow::logicalDpiY() const { return 96; }

QWidget* QtDialogWindow::controlWidget(int32_t control) const {
    // Unknown controls give nullptr, so the control methods below do nothing for them.
    if (control == control::HintDisplay) return displayWidget_;
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (ButtonControls[i] == control) return buttons_[i];
    return nullptr;
}

SkinButton* QtDialogWindow::controlButton(int32_t control) const {
    // Only the four skin buttons have a SkinButton; the hint display gives nullptr.
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (ButtonControls[i] == control) return &buttons_[i]->button();
    return nullptr;
}

ControlPlace QtDialogWindow::controlPlace(int32_t control) const {
    const QWidget* w = controlWidget(control);
    // An unknown control reports a default-constructed place.
    if (!w) return ControlPlace{};
    return ControlPlace{w->x(), w->y(), w->width(), w->height()};
}

void QtDialogWindow::placeControl(int32_t control, ControlPlace place) {
    if (QWidget* w = controlWidget(control)) w->setGeometry(place.x, place.y, place.width, place.height);
}

void QtDialogWindow::showControl(int32_t control, bool show) {
    if (QWidget* w = controlWidget(control)) w->setVisible(show);
}

void QtDialogWindow::enableControl(int32_t control, bool enable) {
    // Only the skin buttons keep an enabled state; the hint display is just repainted.
    if (SkinButton* b = controlButton(control)) b->setEnabled(enable);
    if (QWidget* w = controlWidget(control)) w->update();
}

void QtDialogWindow::setControlText(int32_t control, const std::string& text) {
    // The text becomes the widget's accessible name; nothing painted changes here.
    if (QWidget* w = controlWidget(control)) w->setAccessibleName(QString::fromStdString(text));
}

void QtDialogWindow::setCollapseLook(bool expanded) {
    // Both the expanded state and the look are set before refresh paints the result.
    skin_.setExpanded(expanded);
    skin_.setCollapseLook(expanded);
    refresh();
}

void QtDialogWindow::hide() {
    // Without a notification area nothing could bring a hidden window back: it stays
    // minimised instead.
    if (QtShell::trayAvailable()) frame_->hide();
}

void QtDialogWindow::restore() {
    // showNormal brings the window back whether it was minimised or hidden.
    frame_->showNormal();
    bringToForeground();
}

void QtDialogWindow::minimize() {
    if (!frame_->isMinimized()) frame_->showMinimized();
}

void QtDialogWindow::showPopupMenu(int32_t menu, Point at) {
    // Only the tray menu is handled; any other menu id does nothing.
    if (menu != TrayMenu) return;
    QMenu popup;
    // Zero means nothing was chosen. The command runs after exec() returns, once the menu has
    // closed. For example, at (800, 600) a 150×80 menu opens at (650, 520).
    int32_t chosen = 0;
    FillMenu(popup, TrayMenuEntries, [&chosen](int32_t id) { chosen = id; });
    // Aligned by its bottom right corner at the point.
    const QSize size = popup.sizeHint();
    popup.exec(QPoint(at.x - size.width(), at.y - size.height()));
    if (chosen) command(chosen);
}

void QtDialogWindow::close() {
    // ending_ guards against re-entry. frame_->close() calls onClose, which then lets the frame
    // close because ending_ is already true.
    if (ending_) return;
    ending_ = true;
    frame_->close();
    QCoreApplication::quit();
}

bool QtDialogWindow::runOptionsDialog() {
    // The dialog lives on the stack with the frame as its parent. settingsSaved_ runs only when
    // run() reports that OK wrote the settings.
    OptionsDialog options(settings_, frame_.get());
    if (!options.run()) return false;
    if (settingsSaved_) settingsSaved_();
    return true;
}

AboutLink QtDialogWindow::runAboutDialog() {
    // The contact line comes from the settings, and exec()'s result is mapped back to a link.
    AboutDialog about(frame_.get(), AboutContactLine(settings_));
    return AboutDialog::linkOf(about.exec());
}

}  // namespace zandrel
