/*
 * Attaches portable skin objects to existing Windows controls by subclassing them.
 * SkinButtonControl makes a button owner-drawn and feeds mouse, focus and capture changes to the
 * SkinButton. It then carries out the capture and repaint requests the SkinButton returns.
 * drawItem paints the face, and follow repaints when the faces or enabled state changed since the
 * last paint. HintDisplayControl paints the HintDisplay into a kept picture and copies it to the
 * window on each WM_PAINT. Each control removes its subclass on destruction while its window still
 * exists.
 */
#include "app/win32/SkinControls.h"

#include <commctrl.h>

#include <string>

#include "app/win32/PictureGdi.h"

namespace zandrel {

namespace {

// The ids tell the two subclasses apart for RemoveWindowSubclass.
constexpr UINT_PTR ButtonSubclass = 1;
constexpr UINT_PTR DisplaySubclass = 2;

// The hand the buttons show: cursor 106 of the help program in the Windows folder,
// copied; the system's hand where that program or cursor is missing.
HCURSOR LoadHandCursor(bool& own) {
    own = false;
    char folder[MAX_PATH];
    const UINT length = GetWindowsDirectoryA(folder, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        const std::string helper = std::string(folder) + "\\winhlp32.exe";
        // Loaded as data only, just to read the cursor resource.
        if (HMODULE module = LoadLibraryExA(helper.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
            HCURSOR copy = nullptr;
            if (HCURSOR hand = LoadCursorA(module, MAKEINTRESOURCEA(106)))
                copy = static_cast<HCURSOR>(CopyImage(hand, IMAGE_CURSOR, 0, 0, 0));
            FreeLibrary(module);
            if (copy) {
                own = true;
                return copy;
            }
        }
    }
    // A system cursor is shared and must not be destroyed, so own stays false.
    return LoadCursorA(nullptr, MAKEINTRESOURCEA(32649));  // IDC_HAND
}

}  // namespace

SkinButtonControl::SkinButtonControl(SkinButton& button, HWND window) : button_(button), window_(window) {
    LONG_PTR style = GetWindowLongPtrA(window_, GWL_STYLE);
    // Drops the button-type bits and the tab stop and sets BS_OWNERDRAW, so the parent receives
    // WM_DRAWITEM for this button.
    style = (style & ~LONG_PTR(BS_TYPEMASK) & ~LONG_PTR(WS_TABSTOP)) | BS_OWNERDRAW;
    SetWindowLongPtrA(window_, GWL_STYLE, style);
    cursor_ = LoadHandCursor(ownCursor_);
    SetWindowSubclass(window_, Proc, ButtonSubclass, reinterpret_cast<DWORD_PTR>(this));
}

SkinButtonControl::~SkinButtonControl() {
    if (IsWindow(window_)) RemoveWindowSubclass(window_, Proc, ButtonSubclass);
    if (ownCursor_ && cursor_) DestroyCursor(cursor_);
}

void SkinButtonControl::drawItem(const DRAWITEMSTRUCT& item) {
    const int width = item.rcItem.right - item.rcItem.left, height = item.rcItem.bottom - item.rcItem.top;
    // A new 32-bit picture of the item's size is made each time, which BlitPicture accepts. If it
    // cannot be made, nothing is drawn.
    Picture face = Picture::create(width, height, 32);
    if (!face) return;
    button_.setPressed((item.itemState & ODS_SELECTED) != 0);
    button_.draw(face);
    BlitPicture(item.hDC, item.rcItem.left, item.rcItem.top, face);
    // What was just drawn is remembered so follow can tell whether the face is out of date.
    shownFaces_ = button_.faceIds();
    shownEnabled_ = button_.enabled();
}

void SkinButtonControl::follow() {
    const bool enabled = button_.enabled();
    // Enabling repaints the button by itself.
    if ((IsWindowEnabled(window_) != FALSE) != enabled) EnableWindow(window_, enabled ? TRUE : FALSE);
    // Repaints only on a change, such as a new face id or a flipped enabled state, without
    // erasing.
    if (!(button_.faceIds() == shownFaces_) || enabled != shownEnabled_) InvalidateRect(window_, nullptr, FALSE);
}

void SkinButtonControl::carryOut(const ButtonRequests& requests) {
    if (requests.captureMouse) SetCapture(window_);
    // Capture is released only when this button holds it.
    if (requests.releaseCapture && GetCapture() == window_) ReleaseCapture();
    if (requests.invalidate) InvalidateRect(window_, nullptr, FALSE);
}

void SkinButtonControl::onMouseMove(WPARAM keys) {
    MouseMove move;
    move.leftButtonDown = (keys & MK_LBUTTON) != 0;
    move.holdsCapture = GetCapture() == window_;
    // GetActiveWindow is non-null only when the calling thread owns the active window.
    move.appActive = GetActiveWindow() != nullptr;
    move.hasParent = GetParent(window_) != nullptr;
    POINT at;
    GetCursorPos(&at);
    const HWND under = WindowFromPoint(at);
    move.under = !under ? MouseMove::Under::Nothing
                 : under == window_ ? MouseMove::Under::ThisButton
                                    : MouseMove::Under::OtherWindow;
    carryOut(button_.onMouseMove(move));
}

LRESULT SkinButtonControl::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEMOVE: {
            // The standard button handles the move first, and then the skin model gets it.
            const LRESULT result = DefSubclassProc(window_, message, wParam, lParam);
            onMouseMove(wParam);
            return result;
        }
        case WM_KILLFOCUS: {
            const LRESULT result = DefSubclassProc(window_, message, wParam, lParam);
            carryOut(button_.onFocusLost());
            return result;
        }
        case WM_CAPTURECHANGED:
            // The model hears of the lost capture before default processing.
            carryOut(button_.onCaptureLost());
            return DefSubclassProc(window_, message, wParam, lParam);
        case WM_SETCURSOR:
            if (cursor_) {
                SetCursor(cursor_);
                // Returning TRUE stops default handling from setting another cursor.
                return TRUE;
            }
            break;
        case WM_ERASEBKGND:
            return TRUE;  // the face covers every pixel
        default:
            break;
    }
    return DefSubclassProc(window_, message, wParam, lParam);
}

LRESULT CALLBACK SkinButtonControl::Proc(HWND, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self) {
    return reinterpret_cast<SkinButtonControl*>(self)->handle(message, wParam, lParam);
}

HintDisplayControl::HintDisplayControl(HintDisplay& display, TextPainter& text, HWND window)
    : display_(display), text_(text), window_(window) {
    SetWindowSubclass(window_, Proc, DisplaySubclass, reinterpret_cast<DWORD_PTR>(this));
}

HintDisplayControl::~HintDisplayControl() {
    if (IsWindow(window_)) RemoveWindowSubclass(window_, Proc, DisplaySubclass);
}

void HintDisplayControl::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    if (!dc) return;
    // shown_ is kept between paints; the display fills it, and it is then copied at the client
    // origin.
    display_.paint(shown_, text_);
    BlitPicture(dc, 0, 0, shown_);
    EndPaint(window_, &ps);
}

LRESULT CALLBACK HintDisplayControl::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR self) {
    switch (message) {
        case WM_PAINT:
            reinterpret_cast<HintDisplayControl*>(self)->paint();
            return 0;
        case WM_ERASEBKGND:
            return 0;  // not handled, and nothing erased: the paint covers every pixel
        default:
            return DefSubclassProc(window, message, wParam, lParam);
    }
}

}  // namespace zandrel
