// The main dialog's window on Windows: dialog template 102 with the menu bar of menu
// 129, the skin painted over the whole client area, the four bitmap buttons and the
// hint display, the notification-area menu 137, and the options and about dialogs.
// The main dialog's logic drives it through DialogWindow; the window's messages go
// back to that logic, and after each one the window paints what the skin, the buttons
// and the display asked to paint.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>

#include "app/DialogWindow.h"
#include "app/win32/SkinControls.h"
#include "settings/Settings.h"
#include "ui/HintDisplay.h"
#include "ui/SkinDialog.h"
#include "ui/TextPainter.h"

namespace zandrel {

class MainDialog;
class Win32Timers;

class Win32DialogWindow final : public DialogWindow {
public:
    // Creates the dialog, hidden, from the module's template. `settings` is the
    // program's record, shown by the options dialog; `settingsSaved` runs after the
    // options dialog wrote the settings.
    Win32DialogWindow(HINSTANCE module, SkinDialog& skin, HintDisplay& display, TextPainter& text,
                      const Settings& settings, std::function<void()> settingsSaved);
    ~Win32DialogWindow() override;
    Win32DialogWindow(const Win32DialogWindow&) = delete;
    Win32DialogWindow& operator=(const Win32DialogWindow&) = delete;

    // False when the system refused to make the window.
    bool created() const { return window_ != nullptr; }
    HWND window() const { return window_; }
    // The dialog logic and the timers the window's messages go to; set before the
    // window is shown.
    void attach(MainDialog& dialog) { dialog_ = &dialog; }
    void setTimers(Win32Timers& timers) { timers_ = &timers; }
    void show();
    // Paints again what the skin, the buttons and the display asked to paint.
    void refresh();
    // The window was closed: the program's loop ends.
    bool ended() const { return ending_; }
    // The window of a button, as the desktop names the window under a point.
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
    void wakeMessageLoop() override;
    void close() override;
    bool runOptionsDialog() override;
    AboutLink runAboutDialog() override;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR handle(UINT message, WPARAM wParam, LPARAM lParam);
    void sysCommand(WPARAM command, LPARAM param);
    void initDialog();
    void paint();
    void command(int32_t id);
    SkinButtonControl* buttonControl(int32_t control) const;
    HWND controlWindow(int32_t control) const;
    // The message's result for the dialog manager, and "handled".
    INT_PTR result(LRESULT value);

    HINSTANCE module_;
    SkinDialog& skin_;
    HintDisplay& display_;
    TextPainter& text_;
    const Settings& settings_;
    std::function<void()> settingsSaved_;
    MainDialog* dialog_ = nullptr;
    Win32Timers* timers_ = nullptr;
    HWND window_ = nullptr;
    HMENU menuBar_ = nullptr;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    std::array<std::unique_ptr<SkinButtonControl>, 4> buttons_;
    std::unique_ptr<HintDisplayControl> displayControl_;
    LPARAM sysCommandParam_ = 0;
    bool ending_ = false;
};

}  // namespace zandrel
