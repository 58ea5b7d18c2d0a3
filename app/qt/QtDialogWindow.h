// The main dialog's window on Qt: a fixed-size window with the menu bar of menu 129,
// the skinned client area with its four bitmap buttons and the hint display, the
// notification-area menu, and the options and about dialogs. The main dialog's logic
// drives it through DialogWindow; its events go back to that logic.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "app/DialogWindow.h"
#include "settings/Settings.h"
#include "ui/HintDisplay.h"
#include "ui/SkinDialog.h"
#include "ui/TextPainter.h"

class QImage;
class QMainWindow;
class QWidget;

namespace zandrel {

class MainDialog;
class DialogFrame;
class SkinClientWidget;
class SkinButtonWidget;
class HintDisplayWidget;

class QtDialogWindow final : public DialogWindow {
public:
    // `settings` is the program's record, shown by the options dialog; `settingsSaved`
    // runs after the options dialog wrote the settings.
    QtDialogWindow(SkinDialog& skin, HintDisplay& display, TextPainter& text, const Settings& settings,
                   std::function<void()> settingsSaved);
    ~QtDialogWindow() override;

    // The dialog logic the window's events go to; set before the window is shown.
    void attach(MainDialog& dialog) { dialog_ = &dialog; }
    void show();
    // Paints again what the skin and the display asked to paint.
    void refresh();
    QMainWindow& frame();
    // The window's look as shown, for pictures of it.
    QImage grab() const;
    // The native window of a button, as the desktop names the window under a point.
    platform::WindowHandle buttonHandle(int32_t control) const;

    platform::WindowHandle handle() const override;
    void setIcon(int32_t iconResource) override;
    void setTopmost(bool topmost) override;
    void bringToForeground() override;
    WindowSize windowSize() const override;
    void resizeWindow(WindowSize size) override;
    WindowSize skinSize() const override;
    int32_t logicalDpiX() const override;
    int32_t logicalDpiY() const override;
    ControlPlace controlPlace(int32_t control) const override;
    void placeControl(int32_t control, ControlPlace place) override;
    void showControl(int32_t control, bool show) override;
    void enableControl(int32_t control, bool enable) override;
    void setControlText(int32_t control, const std::string& text) override;
    void setCollapseLook(bool expanded) override;
    void hide() override;
    void restore() override;
    void minimize() override;
    void showPopupMenu(int32_t menu, Point at) override;
    // Qt's popup menu closes by itself.
    void wakeMessageLoop() override {}
    void close() override;
    bool runOptionsDialog() override;
    AboutLink runAboutDialog() override;

private:
    void command(int32_t id);
    QWidget* controlWidget(int32_t control) const;
    SkinButton* controlButton(int32_t control) const;

    SkinDialog& skin_;
    HintDisplay& display_;
    const Settings& settings_;
    std::function<void()> settingsSaved_;
    MainDialog* dialog_ = nullptr;
    std::unique_ptr<DialogFrame> frame_;
    SkinClientWidget* client_ = nullptr;
    HintDisplayWidget* displayWidget_ = nullptr;
    std::array<SkinButtonWidget*, 4> buttons_{};
    bool ending_ = false;
};

}  // namespace zandrel
