/*
 * Runs the main dialog as a modeless Win32 dialog whose procedure finds this object through
 * DWLP_USER, which is stored on WM_INITDIALOG from the creation parameter. Window messages become
 * calls on MainDialog (commands, tray icon, minimise, close, timers). After each such call,
 * refresh turns the invalidations the skin and the display recorded into redraws and lets every
 * button control follow its portable button. The DialogWindow overrides give the logic its window
 * operations. Closing only hides the window and sets ending_; DestroyWindow waits for the
 * destructor.
 */
#include "app/win32/Win32DialogWindow.h"

#include <string>

#include "app/AboutText.h"
#include "app/DialogIds.h"
#include "app/MainDialog.h"
#include "app/MenuTable.h"
#include "app/win32/AboutDialog.h"
#include "app/win32/OptionsDialog.h"
#include "app/win32/PictureGdi.h"
#include "app/win32/ResourceIds.h"
#include "app/win32/SingleInstance.h"
#include "app/win32/WinMenus.h"
#include "app/win32/Win32Timers.h"
#include "ui/SkinLayout.h"

namespace zandrel {

// The window finds controls by the portable ids, so these must equal the ids in the resource
// template.
static_assert(IDD_MAIN == DialogTemplate && IDI_MAIN == MainIcon);
static_assert(IDC_AUTOPLAY == control::AutoPlay && IDC_SHOW_HINT == control::ShowHint &&
              IDC_PLAY_HINT == control::PlayHint && IDC_COLLAPSE == control::Collapse &&
              IDC_HINT_DISPLAY == control::HintDisplay);

namespace {

// Same order as buttons_ and as the faces in initDialog; buttonControl maps an id to a slot by
// this index.
constexpr int32_t ButtonControls[] = {control::ShowHint, control::PlayHint, control::AutoPlay, control::Collapse};

// Treats Rect's right and bottom as inclusive and RECT's as exclusive: a Rect from 0 to 9 becomes
// a RECT from 0 to 10, ten pixels wide.
RECT ToRect(const Rect& r) { return RECT{r.left, r.top, r.right + 1, r.bottom + 1}; }

// The mouse message the notification icon's callback carries, as the dialog tells the
// player's actions apart.
TrayEvent TrayEventOf(UINT mouseMessage) {
    switch (mouseMessage) {
        case WM_RBUTTONDOWN: return TrayEvent::RightButtonDown;
        case WM_CONTEXTMENU: return TrayEvent::ContextMenu;
        case WM_LBUTTONDBLCLK: return TrayEvent::LeftButtonDoubleClick;
        default: return TrayEvent::Other;
    }
}

// Gives the window the client size, keeping its position: the template's dialog units
// give the skin's size only with the dialog font's exact metrics, and the menu bar,
// added after the window was made, takes its height from the client area.
void SetClientSize(HWND window, int width, int height) {
    RECT outer, client;
    if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client)) return;
    // The client rect starts at 0, so right and bottom are its size; e.g. outer width 300 and
    // client width 284 give a frame of 16, and a skin width of 400 asks for 416.
    const int frameWidth = (outer.right - outer.left) - client.right;
    const int frameHeight = (outer.bottom - outer.top) - client.bottom;
    SetWindowPos(window, nullptr, 0, 0, width + frameWidth, height + frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HICON LoadIconSized(HINSTANCE module, int32_t id, int metricX, int metricY) {
    // Sized to the system's large or small icon metrics; LR_SHARED icons belong to the system and
    // are not destroyed here.
    return static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_ICON, GetSystemMetrics(metricX),
                                         GetSystemMetrics(metricY), LR_SHARED));
}

int ScreenDpi(int index) {
    HDC screen = GetDC(nullptr);
    // Without a screen DC this falls back to 96 dots per inch.
    if (!screen) return 96;
    const int dpi = GetDeviceCaps(screen, index);
    ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace

Win32DialogWindow::Win32DialogWindow(HINSTANCE module, SkinDialog& skin, HintDisplay& display, TextPainter& text,
                                     const Settings& settings, std::function<void()> settingsSaved)
    : module_(module), skin_(skin), display_(display), text_(text), settings_(settings),
      settingsSaved_(std::move(settingsSaved)) {
    RegisterMainDialogClass(module_);
    // WM_INITDIALOG arrives inside this call, so window_ and the controls exist when the
    // constructor returns; if creation fails, window_ stays null and created() reports it.
    CreateDialogParamA(module_, MAKEINTRESOURCEA(IDD_MAIN), nullptr, DialogProc, reinterpret_cast<LPARAM>(this));
}

Win32DialogWindow::~Win32DialogWindow() {
    // The controls give their windows back before the windows go.
    displayControl_.reset();
    for (auto& b : buttons_) b.reset();
    if (window_) {
        // Cleared first so messages sent during DestroyWindow find no object and get FALSE.
        SetWindowLongPtrA(window_, DWLP_USER, 0);
        DestroyWindow(window_);  // destroys the menu bar with it
    }
}

INT_PTR CALLBACK Win32DialogWindow::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only this message carries the creation parameter; earlier messages find DWLP_USER zero and
    // get FALSE, the default handling.
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<Win32DialogWindow*>(lParam);
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        self->window_ = window;
        self->initDialog();
        // TRUE lets the dialog manager give the default focus.
        return TRUE;
    }
    auto* self = reinterpret_cast<Win32DialogWindow*>(GetWindowLongPtrA(window, DWLP_USER));
    return self ? self->handle(message, wParam, lParam) : FALSE;
}

void Win32DialogWindow::initDialog() {
    menuBar_ = BuildMenuBar(MainMenuColumns);
    if (menuBar_) SetMenu(window_, menuBar_);
    // The menu bar is set before sizing, so the client area is measured below it.
    SetClientSize(window_, SkinWidth, SkinHeight);

    SkinButton* const faces[] = {&skin_.showHintButton(), &skin_.playHintButton(), &skin_.autoPlayButton(),
                                 &skin_.collapseButton()};
    // A control missing from the template leaves its slot null; every use of buttons_ checks for
    // null.
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (HWND button = GetDlgItem(window_, ButtonControls[i]))
            buttons_[i] = std::make_unique<SkinButtonControl>(*faces[i], button);
    if (HWND area = GetDlgItem(window_, control::HintDisplay)) {
        displayControl_ = std::make_unique<HintDisplayControl>(display_, text_, area);
        // The display continues the skin only at its own place.
        MoveWindow(area, DisplayOrigin.x, DisplayOrigin.y, DisplayWidth, DisplayHeight, FALSE);
    }
    // Enter presses "Show Hint" (the owner-drawn button is no default button itself).
    SendMessageA(window_, DM_SETDEFID, control::ShowHint, 0);

    RECT client;
    GetClientRect(window_, &client);
    // The skin gets the client size actually measured, which still holds if SetClientSize could
    // not act.
    skin_.initialise(client.right, client.bottom);
}

INT_PTR Win32DialogWindow::result(LRESULT value) {
    // A dialog procedure's return value means only handled or not; any other result travels in
    // DWLP_MSGRESULT.
    SetWindowLongPtrA(window_, DWLP_MSGRESULT, value);
    return TRUE;
}

INT_PTR Win32DialogWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            paint();
            return TRUE;
        case WM_ERASEBKGND:
            return result(1);  // the paint covers every pixel
        case WM_QUERYDRAGICON:
            return reinterpret_cast<INT_PTR>(bigIcon_);
        case WM_SIZE:
            // The low and high words are the new client width and height.
            skin_.resize(LOWORD(lParam), HIWORD(lParam));
            return TRUE;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // Only the four skin buttons are owner drawn here; other items get FALSE.
            if (SkinButtonControl* b = buttonControl(int32_t(item->CtlID))) {
                b->drawItem(*item);
                return TRUE;
            }
            return FALSE;
        }
        case WM_COMMAND: {
            const int32_t id = LOWORD(wParam);
            const UINT code = HIWORD(wParam);
            if (id == IDCANCEL) {
                // Escape ends the dialog, as a dialog's cancel does.
                close();
                return TRUE;
            }
            if (code != BN_CLICKED && code != 1) return FALSE;  // menus and buttons (0), accelerators (1)
            // A command for a skin button whose portable button is disabled is swallowed, whether
            // a click, Enter or an accelerator sent it.
            if (SkinButtonControl* b = buttonControl(id); b && !b->button().enabled()) return TRUE;
            command(id);
            return TRUE;
        }
        case WM_TIMER:
            // Timer callbacks may change the skin, so a refresh follows.
            if (timers_) timers_->onTimerMessage(wParam);
            refresh();
            return TRUE;
        case WM_SYSCOMMAND:
            sysCommand(wParam, lParam);
            // A handled WM_SYSCOMMAND returns zero.
            return result(0);
        case WM_CLOSE:
            // With the logic attached it decides what closing does; without it the window ends at
            // once.
            if (dialog_)
                dialog_->close();
            else
                close();
            return TRUE;
        default:
            if (message == TrayCallbackMessage && dialog_) {
                // wParam is the icon's id and the low word of lParam the mouse message.
                dialog_->onTrayIcon(uint32_t(wParam), TrayEventOf(LOWORD(lParam)));
                refresh();
                return TRUE;
            }
            if (message == BringForwardMessage() && dialog_) {
                // Another start of the program: it ends once this answers non-zero.
                dialog_->bringForward();
                refresh();
                return result(1);
            }
            return FALSE;
    }
}

void Win32DialogWindow::sysCommand(WPARAM command, LPARAM param) {
    // The low four bits of a system command are the system's own.
    const WPARAM which = command & 0xFFF0;
    if (dialog_ && which == SC_MINIMIZE) {
        // The logic decides whether minimize() runs; the original parameter is kept so that call
        // passes it on unchanged.
        sysCommandParam_ = param;
        dialog_->onMinimize();
        refresh();
    } else if (dialog_ && which == SC_CLOSE) {
        dialog_->close();
        refresh();
    } else {
        DefWindowProcA(window_, WM_SYSCOMMAND, command, param);
    }
}

void Win32DialogWindow::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    if (!dc) return;
    RECT client;
    GetClientRect(window_, &client);
    if (IsIconic(window_)) {
        // Minimised: the main icon in the middle.
        if (bigIcon_)
            DrawIcon(dc, (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2,
                     (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2, bigIcon_);
    } else if (client.right > 0 && client.bottom > 0) {
        // Everything is drawn into a 32-bit off-screen picture and copied in one blit, so no
        // half-drawn state reaches the screen; if the picture cannot be made, nothing is drawn.
        Picture picture = Picture::create(client.right, client.bottom, 32);
        if (picture) {
            skin_.paint(picture, text_);
            BlitPicture(dc, 0, 0, picture);
        }
    }
    EndPaint(window_, &ps);
}

void Win32DialogWindow::command(int32_t id) {
    if (dialog_) dialog_->onCommand(id);
    refresh();
}

void Win32DialogWindow::show() {
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
}

void Win32DialogWindow::refresh() {
    // Nothing is redrawn before the window exists or once it is closing.
    if (!window_ || ending_) return;
    // take() empties the list, so each area is redrawn once; updateNow paints it before
    // RedrawWindow returns.
    for (const Invalidation& what : skin_.invalidations().take()) {
        const RECT area = ToRect(what.area);
        // The buttons and the display are windows of their own and paint themselves.
        RedrawWindow(window_, &area, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | (what.updateNow ? RDW_UPDATENOW : 0));
    }
    // Each control repaints only when its face or enabling changed since it last drew.
    for (auto& b : buttons_)
        if (b) b->follow();
    if (!display_.invalidations().empty()) {
        // Any number of display invalidations leads to one repaint of the whole display window.
        display_.invalidations().take();
        if (displayControl_) InvalidateRect(displayControl_->window(), nullptr, FALSE);
    }
}

// A linear search over the four slots; null for any other id or an empty slot.
SkinButtonControl* Win32DialogWindow::buttonControl(int32_t control) const {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (ButtonControls[i] == control) return buttons_[i].get();
    return nullptr;
}

HWND Win32DialogWindow::controlWindow(int32_t control) const {
    return window_ ? GetDlgItem(window_, control) : nullptr;
}

platform::WindowHandle Win32DialogWindow::buttonHandle(int32_t control) const {
    const SkinButtonControl* b = buttonControl(control);
    // Zero when the id names no skin button control.
    return b ? ToHandle(b->window()) : 0;
}

platform::WindowHandle Win32DialogWindow::handle() const { return ToHandle(window_); }

void Win32DialogWindow::setIcon(int32_t iconResource) {
    bigIcon_ = LoadIconSized(module_, iconResource, SM_CXICON, SM_CYICON);
    smallIcon_ = LoadIconSized(module_, iconResource, SM_CXSMICON, SM_CYSMICON);
    SendMessageA(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
    SendMessageA(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
}

void Win32DialogWindow::setTopmost(bool topmost) {
    SetWindowPos(window_, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32DialogWindow::bringToForeground() { SetForegroundWindow(window_); }

// The outer size, frame and menu bar included; a zero size when the call fails.
WindowSize Win32DialogWindow::windowSize() const {
    RECT r;
    if (!GetWindowRect(window_, &r)) return WindowSize{};
    return WindowSize{r.right - r.left, r.bottom - r.top};
}

void Win32DialogWindow::resizeWindow(WindowSize size) {
    SetWindowPos(window_, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The fixed skin size, not a measurement of the window.
WindowSize Win32DialogWindow::skinSize() const { return WindowSize{SkinWidth, SkinHeight}; }

int32_t Win32DialogWindow::logicalDpiX() const { return ScreenDpi(LOGPIXELSX); }
int32_t Win32DialogWindow::logicalDpiY() const { return ScreenDpi(LOGPIXELSY); }

ControlPlace Win32DialogWindow::controlPlace(int32_t control) const {
    HWND w = controlWindow(control);
    RECT r;
    if (!w || !GetWindowRect(w, &r)) return ControlPlace{};
    // A RECT is two POINTs in memory, so both corners map from screen to the dialog's client
    // coordinates.
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
    return ControlPlace{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void Win32DialogWindow::placeControl(int32_t control, ControlPlace place) {
    if (HWND w = controlWindow(control)) MoveWindow(w, place.x, place.y, place.width, place.height, TRUE);
}

void Win32DialogWindow::showControl(int32_t control, bool show) {
    if (HWND w = controlWindow(control)) ShowWindow(w, show ? SW_SHOW : SW_HIDE);
}

void Win32DialogWindow::enableControl(int32_t control, bool enable) {
    // For skin buttons the portable button holds the enabling and follow copies it to the window;
    // other controls are enabled directly.
    if (SkinButtonControl* b = buttonControl(control)) {
        b->button().setEnabled(enable);
        b->follow();
    } else if (HWND w = controlWindow(control)) {
        EnableWindow(w, enable ? TRUE : FALSE);
    }
}

void Win32DialogWindow::setControlText(int32_t control, const std::string& text) {
    SetDlgItemTextA(window_, control, text.c_str());
}

void Win32DialogWindow::setCollapseLook(bool expanded) {
    // The expanded state is set before the look, and refresh paints what both changed.
    skin_.setExpanded(expanded);
    skin_.setCollapseLook(expanded);
    refresh();
}

void Win32DialogWindow::hide() { ShowWindow(window_, SW_HIDE); }

void Win32DialogWindow::restore() { ShowWindow(window_, SW_RESTORE); }

void Win32DialogWindow::minimize() {
    // Uses the parameter kept by sysCommand, then resets it so a later call passes zero.
    DefWindowProcA(window_, WM_SYSCOMMAND, SC_MINIMIZE, sysCommandParam_);
    sysCommandParam_ = 0;
}

void Win32DialogWindow::showPopupMenu(int32_t menu, Point at) {
    // Only the notification-area menu is known here; any other id is ignored.
    if (menu != TrayMenu) return;
    HMENU popup = BuildPopupMenu(TrayMenuEntries);
    if (!popup) return;
    // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND, zero when dismissed; the
    // aligns put the menu's bottom-right corner at the point.
    const int chosen = int(TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_RIGHTALIGN | TPM_BOTTOMALIGN,
                                          at.x, at.y, 0, window_, nullptr));
    DestroyMenu(popup);
    // The choice goes through command, as a menu bar click does.
    if (chosen) command(chosen);
}

// WM_NULL does nothing but wakes a loop blocked waiting for a message.
void Win32DialogWindow::wakeMessageLoop() { PostMessageA(window_, WM_NULL, 0, 0); }

void Win32DialogWindow::close() {
    // Further calls after the first do nothing.
    if (ending_) return;
    ending_ = true;
    // As a modal run ends: the window goes out of sight at once and is destroyed when
    // the program's loop has seen the end.
    ShowWindow(window_, SW_HIDE);
    PostMessageA(window_, WM_NULL, 0, 0);
}

bool Win32DialogWindow::runOptionsDialog() {
    // settingsSaved_ runs only when the options dialog reports a save.
    if (!RunOptionsDialog(module_, window_, settings_)) return false;
    if (settingsSaved_) settingsSaved_();
    return true;
}

AboutLink Win32DialogWindow::runAboutDialog() { return RunAboutDialog(module_, window_, AboutContactLine(settings_)); }

}  // namespace zandrel
