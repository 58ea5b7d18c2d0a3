/*
 * Shows the modal About dialog from the IDD_ABOUT resource and reports which of its two link lines
 * the player clicked. AboutWindow hands itself to the dialog procedure through DialogBoxParamA,
 * and WM_INITDIALOG stores it in the dialog's DWLP_USER slot so that later messages reach handle.
 * init sets the notices and their font and reads the link areas from hidden controls. paint draws
 * the two lines in those areas, and a left click inside one ends the dialog with that link's code.
 */
#include "app/win32/AboutDialog.h"

#include "app/AboutText.h"
#include "app/win32/ResourceIds.h"

namespace zandrel {

namespace {

class AboutWindow {
public:
    // The contact line is kept because it is painted again on every WM_PAINT while the dialog is
    // up.
    AboutWindow(HINSTANCE module, std::string contactLine) : module_(module), contactLine_(std::move(contactLine)) {}
    ~AboutWindow() {
        // run blocks until the dialog has ended, so the font is freed only once no control uses
        // it.
        if (smallFont_) DeleteObject(smallFont_);
    }
    AboutWindow(const AboutWindow&) = delete;
    AboutWindow& operator=(const AboutWindow&) = delete;

    // The dialog's result is the line clicked; OK, Escape and the close box end it with
    // none.
    AboutLink run(HWND owner) {
        const INT_PTR result =
            DialogBoxParamA(module_, MAKEINTRESOURCEA(IDD_ABOUT), owner, Proc, reinterpret_cast<LPARAM>(this));
        // Any other result, including IDOK, IDCANCEL or a failure to create the dialog, gives
        // None.
        if (result == LinkResult(AboutLink::Website)) return AboutLink::Website;
        if (result == LinkResult(AboutLink::Contact)) return AboutLink::Contact;
        return AboutLink::None;
    }

private:
    // Past IDOK and IDCANCEL, which end the dialog with no line.
    static INT_PTR LinkResult(AboutLink link) { return 100 + INT_PTR(link); }

    static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_INITDIALOG) {
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            auto* self = reinterpret_cast<AboutWindow*>(lParam);
            self->dialog_ = dialog;
            self->init();
            return TRUE;
        }
        // Messages that arrive before WM_INITDIALOG find no pointer and get FALSE, which leaves
        // them to the default dialog handling.
        auto* self = reinterpret_cast<AboutWindow*>(GetWindowLongPtrA(dialog, DWLP_USER));
        return self ? self->handle(message, wParam, lParam) : FALSE;
    }

    // The rectangle of a hidden control in the dialog's client coordinates.
    RECT area(int id) const {
        RECT r{0, 0, 0, 0};
        // A missing control leaves the area empty, so a click never lands in it.
        if (HWND control = GetDlgItem(dialog_, id)) {
            GetWindowRect(control, &r);
            // Both corners are mapped from screen coordinates to the dialog's client coordinates,
            // which clicks and the painted lines use.
            MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&r), 2);
        }
        return r;
    }

    void init() {
        // The notices in a small font: 11 pixels high, 5 wide, extra light, the
        // default face. It lives as long as the dialog.
        smallFont_ = CreateFontA(11, 5, 0, 0, FW_EXTRALIGHT, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, nullptr);
        for (int id : {IDC_LEGAL_NOTICE, IDC_TRADEMARK_NOTICE})
            if (smallFont_) SendDlgItemMessageA(dialog_, id, WM_SETFONT, reinterpret_cast<WPARAM>(smallFont_), FALSE);
        SetDlgItemTextA(dialog_, IDC_MAKER_NOTICE, AboutMakerNotice);
        SetDlgItemTextA(dialog_, IDC_LEGAL_NOTICE, AboutLegalNotice);
        SetDlgItemTextA(dialog_, IDC_TRADEMARK_NOTICE, AboutTrademarkNotice);
        website_ = area(IDC_WEBSITE_AREA);
        contact_ = area(IDC_CONTACT_AREA);
    }

    void paint() {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(dialog_, &ps);
        if (!dc) return;
        // The link lines use the dialog's own font, and the previous font goes back into the DC
        // before EndPaint.
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(dialog_, WM_GETFONT, 0, 0)));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(AboutLinkRed, AboutLinkGreen, AboutLinkBlue));
        // DT_NOPREFIX shows an ampersand in a line as itself, not as an underline mark.
        const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
        RECT r = website_;
        DrawTextA(dc, AboutInstructionsLine, -1, &r, format);
        r = contact_;
        DrawTextA(dc, contactLine_.c_str(), -1, &r, format);
        SelectObject(dc, old);
        EndPaint(dialog_, &ps);
    }

    POINT pointer() const {
        POINT at;
        GetCursorPos(&at);
        // WM_SETCURSOR carries no position, so the cursor's screen position is read and made
        // client-relative.
        ScreenToClient(dialog_, &at);
        return at;
    }

    INT_PTR handle(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_PAINT:
                paint();
                return TRUE;
            case WM_SETCURSOR: {
                const POINT at = pointer();
                // Outside both lines, returning FALSE lets the default handling set the usual
                // cursor.
                if (!PtInRect(&website_, at) && !PtInRect(&contact_, at)) return FALSE;
                SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32649)));  // IDC_HAND
                // A dialog procedure hands its message result back through DWLP_MSGRESULT, and
                // TRUE there tells the system the cursor has been set.
                SetWindowLongPtrA(dialog_, DWLP_MSGRESULT, TRUE);
                return TRUE;
            }
            case WM_LBUTTONDOWN: {
                // The click's client coordinates are signed 16-bit values, hence the short casts;
                // a click outside both lines does nothing.
                const POINT at{short(LOWORD(lParam)), short(HIWORD(lParam))};
                if (PtInRect(&website_, at)) EndDialog(dialog_, LinkResult(AboutLink::Website));
                else if (PtInRect(&contact_, at)) EndDialog(dialog_, LinkResult(AboutLink::Contact));
                return TRUE;
            }
            case WM_COMMAND:
                if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                    // The dialog ends with IDOK or IDCANCEL as its result, which run turns into
                    // None.
                    EndDialog(dialog_, LOWORD(wParam));
                    return TRUE;
                }
                return FALSE;
            default:
                return FALSE;
        }
    }

    HINSTANCE module_;
    std::string contactLine_;
    HWND dialog_ = nullptr;
    HFONT smallFont_ = nullptr;
    RECT website_{0, 0, 0, 0};
    RECT contact_{0, 0, 0, 0};
};

}  // namespace

AboutLink RunAboutDialog(HINSTANCE module, HWND owner, const std::string& contactLine) {
    // The window lives on the stack for the whole modal run, which returns only once the dialog
    // has ended.
    AboutWindow window(module, contactLine);
    return window.run(owner);
}

}  // namespace zandrel
