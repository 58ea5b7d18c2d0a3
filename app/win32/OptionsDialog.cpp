/*
 * Runs the options dialog modally, with every control mirroring an OptionsModel built from the
 * current settings. Each player action goes to a model method, and then showModel writes all
 * controls back from the model. This way the model decides ticks, enabled states, the speed
 * caption and the list selection. OK hands a SettingsFile to the model and ends the dialog only
 * when that succeeds. The OptionsWindow lives on the caller's stack for the whole modal run, which
 * its pointer in DWLP_USER relies on.
 */
#include "app/win32/OptionsDialog.h"

#include <commctrl.h>
#include <commdlg.h>

#include <array>
#include <string>

#include "app/win32/ResourceIds.h"
#include "app/win32/WideText.h"
#include "platform/FileOpen.h"
#include "platform/Shell.h"
#include "settings/SettingsFile.h"
#include "settings/OptionsModel.h"

namespace zandrel {

namespace {

class OptionsWindow {
public:
    OptionsWindow(HINSTANCE module, const Settings& current) : module_(module), model_(current) {}

    bool run(HWND owner) {
        // DialogBoxParamA returns only after EndDialog, and the code passed there decides the
        // result. ok() passes IDOK only after the settings were written.
        return DialogBoxParamA(module_, MAKEINTRESOURCEA(IDD_OPTIONS), owner, Proc, reinterpret_cast<LPARAM>(this)) ==
               IDOK;
    }

private:
    static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_INITDIALOG) {
            // The this given to DialogBoxParamA arrives as WM_INITDIALOG's lParam; it is stored
            // before init so later messages find it.
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            auto* self = reinterpret_cast<OptionsWindow*>(lParam);
            self->dialog_ = dialog;
            self->init();
            return TRUE;
        }
        auto* self = reinterpret_cast<OptionsWindow*>(GetWindowLongPtrA(dialog, DWLP_USER));
        // Messages sent before WM_INITDIALOG find no pointer yet and return FALSE, leaving them to
        // the system's dialog handling.
        return self ? self->handle(message, wParam, lParam) : FALSE;
    }

    HWND item(int id) const { return GetDlgItem(dialog_, id); }
    bool ticked(int id) const { return IsDlgButtonChecked(dialog_, id) == BST_CHECKED; }

    void init() {
        // The trackbar's range comes from the model's limits, with a tick mark at every step.
        SendMessageA(item(IDC_SPEED), TBM_SETRANGE, TRUE, MAKELPARAM(SpeedSliderMin, SpeedSliderMax));
        SendMessageA(item(IDC_SPEED), TBM_SETTICFREQ, 1, 0);
        const std::array<std::pair<int, int>, 2> icons{{{IDC_SOUND_PLAY, IDI_SOUND_PLAY}, {IDC_SOUND_CHOOSE, IDI_SOUND_CHOOSE}}};
        for (const auto& [button, icon] : icons) {
            // LR_SHARED icons belong to the system, so the dialog never destroys them.
            HANDLE image = LoadImageA(module_, MAKEINTRESOURCEA(icon), IMAGE_ICON, 16, 16, LR_SHARED);
            SendMessageA(item(button), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(image));
        }
        // The list is filled once; the selected index comes from the model later.
        for (const char* text : PlayTimeItems) SendMessageA(item(IDC_PLAY_TIME), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        showModel();
    }

    // Every control from the model; the edit box's own change reports are ignored
    // meanwhile.
    void showModel() {
        const OptionControls& c = model_.controls();
        // Setting the edit box's text sends EN_CHANGE. Without this flag, the model's own value
        // would be fed back into setSoundFile.
        showing_ = true;
        const std::array<std::pair<int, bool>, 5> boxes{{{IDC_ALWAYS_ON_TOP, c.alwaysOnTop},
                                                          {IDC_ALWAYS_HINT, c.alwaysHint},
                                                          {IDC_MINIMIZE_TO_TRAY, c.minimizeToTray},
                                                          {IDC_ALWAYS_PLAY_AGAIN, c.alwaysPlayAgain},
                                                          {IDC_PLAY_SOUND, c.playSoundOnStart}}};
        for (const auto& [id, on] : boxes) CheckDlgButton(dialog_, id, on ? BST_CHECKED : BST_UNCHECKED);
        SendMessageA(item(IDC_PLAY_TIME), CB_SETCURSEL, WPARAM(c.playTimeSelection), 0);  // -1: no selection
        EnableWindow(item(IDC_PLAY_TIME), c.playTimeListEnabled);
        // Leaves the box untouched, caret included, unless the model's file name differs from what
        // is shown.
        if (WindowTextUtf8(item(IDC_SOUND_FILE)) != c.soundFile) SetWindowTextUtf8(item(IDC_SOUND_FILE), c.soundFile);
        for (int id : {IDC_SOUND_FILE, IDC_SOUND_PLAY, IDC_SOUND_CHOOSE}) EnableWindow(item(id), c.soundControlsEnabled);
        SendMessageA(item(IDC_SPEED), TBM_SETPOS, TRUE, c.speed);
        SetDlgItemTextA(dialog_, IDC_SPEED_GROUP, c.speedCaption.c_str());
        showing_ = false;
    }

    void chooseSound() {
        std::array<wchar_t, 32768> file{};
        const std::wstring initial = Widen(SoundFileInitialName);
        // copy writes at most size - 1 characters, so the zero-filled array keeps the name
        // terminated.
        initial.copy(file.data(), file.size() - 1);
        const std::wstring extension = Widen(SoundFileExtension);
        OPENFILENAMEW chooser{};
        chooser.lStructSize = sizeof(chooser);
        chooser.hwndOwner = dialog_;
        chooser.lpstrFile = file.data();
        chooser.nMaxFile = DWORD(file.size());
        chooser.lpstrDefExt = extension.c_str();
        chooser.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
        // Cancelling returns false and leaves the model unchanged.
        if (!GetOpenFileNameW(&chooser)) return;
        // The chosen path goes to the model as UTF-8, and showModel then puts it in the edit box.
        model_.setSoundFile(Narrow(file.data()));
        showModel();
    }

    void ok() {
        SettingsFile config;
        // On failure the dialog stays open, so the player can press OK again or cancel.
        if (!model_.ok(config)) {
            const std::string text = "The settings could not be saved to " + platform::Utf8String(config.path()) + ".";
            MessageBoxW(dialog_, Widen(text).c_str(), L"Program options", MB_OK | MB_ICONWARNING);
            return;
        }
        EndDialog(dialog_, IDOK);
    }

    INT_PTR handle(UINT message, WPARAM wParam, LPARAM) {
        switch (message) {
            case WM_HSCROLL:
                // Any horizontal scroll message reads the trackbar's position. showModel then
                // writes back the model's speed and caption.
                model_.moveSpeed(int32_t(SendMessageA(item(IDC_SPEED), TBM_GETPOS, 0, 0)));
                showModel();
                return TRUE;
            case WM_COMMAND:
                return command(LOWORD(wParam), HIWORD(wParam));
            default:
                return FALSE;
        }
    }

    INT_PTR command(int id, UINT code) {
        if (id == IDC_SOUND_FILE) {
            // Only the player's edits reach the model; EN_CHANGE caused by showModel is skipped.
            if (code == EN_CHANGE && !showing_) model_.setSoundFile(WindowTextUtf8(item(IDC_SOUND_FILE)));
            return TRUE;
        }
        if (id == IDC_PLAY_TIME) {
            // Any item chosen, the one already selected too.
            if (code == CBN_SELENDOK) {
                model_.choosePlayTime(int32_t(SendMessageA(item(IDC_PLAY_TIME), CB_GETCURSEL, 0, 0)));
                showModel();
            }
            return TRUE;
        }
        // Past here only button clicks are handled; other notifications go to the default dialog
        // handling.
        if (code != BN_CLICKED) return FALSE;
        switch (id) {
            // Check boxes toggle themselves before BN_CLICKED, so ticked reads the new state.
            case IDC_ALWAYS_ON_TOP: model_.setAlwaysOnTop(ticked(id)); break;
            case IDC_ALWAYS_HINT: model_.setAlwaysHint(ticked(id)); break;
            case IDC_MINIMIZE_TO_TRAY: model_.setMinimizeToTray(ticked(id)); break;
            case IDC_ALWAYS_PLAY_AGAIN: model_.setAlwaysPlayAgain(ticked(id)); break;
            case IDC_PLAY_SOUND: model_.setPlaySoundOnStart(ticked(id)); break;
            case IDC_SOUND_PLAY: {
                const std::string file = model_.soundToPlay();
                // Nothing plays when the model gives no file; otherwise the sound plays without
                // blocking the dialog.
                if (!file.empty()) platform::CurrentShell().playSoundAsync(file);
                return TRUE;
            }
            case IDC_SOUND_CHOOSE: chooseSound(); return TRUE;
            // Breaks to the showModel call below, which shows every default at once.
            case IDC_DEFAULT: model_.restoreDefaults(); break;
            case IDOK: ok(); return TRUE;
            case IDCANCEL: EndDialog(dialog_, IDCANCEL); return TRUE;
            // Unknown ids return FALSE without redrawing from the model.
            default: return FALSE;
        }
        showModel();
        return TRUE;
    }

    HINSTANCE module_;
    OptionsModel model_;
    HWND dialog_ = nullptr;
    bool showing_ = false;
};

}  // namespace

bool RunOptionsDialog(HINSTANCE module, HWND owner, const Settings& current) {
    OptionsWindow window(module, current);
    return window.run(owner);
}

}  // namespace zandrel
