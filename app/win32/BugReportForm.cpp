/*
 * Shows the bug-report form as a plain top-level window built from child controls, with one
 * BugReportForm owning at most one window at a time. open creates the window or refreshes the open
 * one, and Proc routes messages to handle through the pointer stored at WM_NCCREATE. handle turns
 * the three buttons into save, mail and closing. Both save and mail first copy the edit box's text
 * into report_ before the report is written. At WM_NCDESTROY window_ is cleared, so the next open
 * builds a fresh window.
 */
#include "app/win32/BugReportForm.h"

#include <commdlg.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "app/win32/WideText.h"
#include "platform/SupportLibrary.h"

namespace zandrel {

namespace {

const std::string FormClass(platform::BugReportFormClass);
const std::string FormTitle(platform::BugReportFormTitle);
constexpr int Width = 440, Height = 360;

// Creates one visible child with the default GUI font. Only a class name starting with 'E' ("EDIT"
// here) gets the sunken client edge; the "STATIC" and "BUTTON" children get none. The id becomes
// the child's control number for GetDlgItem and WM_COMMAND.
HWND Child(HWND parent, const char* className, const char* text, DWORD style, int x, int y, int w, int h, int id) {
    HWND c = CreateWindowExA(className[0] == 'E' ? WS_EX_CLIENTEDGE : 0, className, text, WS_CHILD | WS_VISIBLE | style,
                             x, y, w, h, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    return c;
}

}  // namespace

BugReportForm::~BugReportForm() {
    if (window_) DestroyWindow(window_);
}

void BugReportForm::open(BugReportContents report, std::string mailbox) {
    // The report and mailbox are replaced on every call, also when the window is already open, so
    // a later save or mail uses the newest capture.
    report_ = std::move(report);
    mailbox_ = std::move(mailbox);
    const std::string prompt = BugReportPrompt(report_.source);
    // Reusing the open window keeps its edit box, so only the prompt changes.
    if (window_) {
        SetDlgItemTextA(window_, PromptControl, prompt.c_str());
        ShowWindow(window_, SW_RESTORE);
        SetForegroundWindow(window_);
        return;
    }
    WNDCLASSA c{};
    c.lpfnWndProc = Proc;
    c.hInstance = module_;
    c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    c.lpszClassName = FormClass.c_str();
    RegisterClassA(&c);  // fails harmlessly once registered
    RECT r{0, 0, Width, Height};
    // Grows the rectangle from client size to outer size, so the client area is 440 by 360 and the
    // layout fits it. For example, controls at x 10 and 420 wide end at 430, leaving a 10-pixel
    // margin, and buttons at y 310 and 28 high end at 338.
    AdjustWindowRect(&r, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, FALSE);
    // Passing this makes it the create parameter that Proc stores at WM_NCCREATE.
    window_ = CreateWindowExA(0, FormClass.c_str(), FormTitle.c_str(), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                              CW_USEDEFAULT, CW_USEDEFAULT, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                              module_, this);
    // window_ is set only once CreateWindowExA returns; until then Proc sends every message to
    // DefWindowProcA.
    if (!window_) return;
    Child(window_, "STATIC", prompt.c_str(), 0, 10, 10, 420, 18, PromptControl);
    HWND words = Child(window_, "EDIT", "",
                       WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 10, 32, 420, 220,
                       WordsControl);
    // Id -1 marks a note that the code never addresses.
    Child(window_, "STATIC", "Attached: the game window as Zandrel last saw it, and what it read there.", 0, 10, 262,
          420, 18, -1);
    Child(window_, "BUTTON", "Save report...", WS_TABSTOP | BS_PUSHBUTTON, 10, 310, 120, 28, SaveControl);
    Child(window_, "BUTTON", "Send by mail", WS_TABSTOP | BS_PUSHBUTTON, 140, 310, 120, 28, MailControl);
    Child(window_, "BUTTON", "Close", WS_TABSTOP | BS_PUSHBUTTON, 310, 310, 120, 28, IDCANCEL);
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
    SetFocus(words);
}

bool BugReportForm::saveTo(const std::string& base, std::string& error, std::vector<std::string>* written) {
    // Without a window there is no text to read, so the report is saved with empty words.
    report_.words = window_ ? WindowTextUtf8(GetDlgItem(window_, WordsControl)) : std::string();
    return SaveBugReport(report_, base, error, written);
}

void BugReportForm::tell(const std::string& text, UINT icon) {
    MessageBoxW(window_, Widen(text).c_str(), Widen(FormTitle).c_str(), MB_OK | icon);
}

void BugReportForm::save() {
    wchar_t file[MAX_PATH] = L"zandrel-bug-report.txt";
    OPENFILENAMEW o{};
    o.lStructSize = sizeof(o);
    o.hwndOwner = window_;
    o.lpstrFilter = L"Bug report (*.txt)\0*.txt\0";
    o.lpstrFile = file;
    o.nMaxFile = MAX_PATH;
    o.lpstrDefExt = L"txt";
    o.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    // Returns false on cancel as well as on failure; either way nothing is saved.
    if (!GetSaveFileNameW(&o)) return;
    std::string base = Narrow(file);
    // The chosen name loses a trailing ".txt" to become the base the report's files are named
    // after, so "C:\r\bug.txt" gives "C:\r\bug". The length check over 4 keeps a name that is only
    // ".txt" whole.
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".txt") == 0) base.resize(base.size() - 4);
    std::string error;
    std::vector<std::string> written;
    if (saveTo(base, error, &written)) tell("The report was saved as " + ListedFiles(written) + ".", MB_ICONINFORMATION);
    else tell(error, MB_ICONERROR);
}

void BugReportForm::mail() {
    report_.words = window_ ? WindowTextUtf8(GetDlgItem(window_, WordsControl)) : std::string();
    const MailedReport mailed = SaveBugReportForMail(report_);
    if (!mailed.error.empty()) {
        tell(mailed.error, MB_ICONERROR);
        return;
    }
    const std::wstring address = Widen(BugReportMailAddress(mailbox_, report_.words, mailed.files));
    // ShellExecuteW returns a value above 32 on success; anything up to 32 is an error, and then
    // the player is shown UnmailedReportMessage for the saved files and the mailbox.
    const auto opened = reinterpret_cast<INT_PTR>(ShellExecuteW(window_, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (opened <= 32) tell(UnmailedReportMessage(mailed.files, mailbox_), MB_ICONWARNING);
}

LRESULT CALLBACK BugReportForm::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // lpCreateParams is the this passed to CreateWindowExA in open.
        auto* self = static_cast<BugReportForm*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<BugReportForm*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages arriving during CreateWindowExA, before window_ is set, take the default path. So
    // do any after WM_NCDESTROY cleared the stored pointer.
    if (!self || self->window_ != window) return DefWindowProcA(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT BugReportForm::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case SaveControl: save(); return 0;
                case MailControl: mail(); return 0;
                // The Close button. Destroying the window runs WM_NCDESTROY below, which clears
                // window_.
                case IDCANCEL: DestroyWindow(window_); return 0;
                default: break;
            }
            break;
        case WM_CLOSE:
            DestroyWindow(window_);
            return 0;
        // This is the last message the window gets. The stored pointer and window_ are cleared so
        // neither Proc nor the destructor touches the gone window. The default handling then runs
        // with the saved handle, because window_ is already null.
        case WM_NCDESTROY: {
            const HWND gone = window_;
            SetWindowLongPtrA(gone, GWLP_USERDATA, 0);
            window_ = nullptr;
            return DefWindowProcA(gone, message, wParam, lParam);
        }
        default:
            break;
    }
    return DefWindowProcA(window_, message, wParam, lParam);
}

}  // namespace zandrel
