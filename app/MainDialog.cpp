/*
 * Drives the main dialog through the DialogWindow interface. initialise loads the settings, seeds
 * the random source, plays the start-up sound, describes the tray icon, places the buttons and
 * resizes for high dpi, then starts the PlayCycle's timers. Commands from the menus, the buttons
 * and the tray menu go out to PlayCycle, the support library, the shell, or the dialog's own
 * collapse, options and tray handling. Hiding to the tray goes through a one-shot TrayHide timer
 * after minimising: the notify icon is added when the window hides and removed on restore and on
 * close. expanded_ and hidden_ hold the layout and tray state between these calls.
 */
#include "app/MainDialog.h"

#include "app/CycleTimers.h"
#include "app/DialogIds.h"
#include "app/Links.h"
#include "app/ProgramSupport.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/SupportLibrary.h"
#include "settings/SettingsStore.h"
#include "settings/SoundPath.h"

namespace zandrel {

namespace {

// The buttons in the order the dialog places them.
struct ButtonPlace {
    int32_t control;
    ControlPlace place;
};
// Collapsing and expanding shift every control in this list by the same amount; the hint display
// is not among them because it is hidden and shown instead.
constexpr ButtonPlace Buttons[] = {
    {control::ShowHint, ShowHintPlacement},
    {control::PlayHint, PlayHintPlacement},
    {control::AutoPlay, AutoPlayPlacement},
    {control::Collapse, CollapsePlacement},
};

// Height factors of the high-resolution rule by the largest dpi they serve.
struct DpiFactor {
    int32_t upToDpi;
    double height;
};
// Scanned in order, the first entry whose upToDpi is at least the mean dpi gives the height
// factor; INT32_MAX makes the last entry catch every higher dpi.
constexpr DpiFactor HeightFactors[] = {{120, 1.18}, {144, 1.21}, {INT32_MAX, 1.39}};
constexpr double WidthFactor = 1.03;
constexpr int32_t BaseDpi = 96;

}  // namespace

// Loading replaces the whole record with what LoadSettings returns rather than merging into it.
SettingsAccess ProgramSettingsAccess() {
    return SettingsAccess{[](Settings& s) { s = LoadSettings(); },
                          [](const std::string& file) { return ResolveSoundPath(file); }};
}

bool HighDpiWindowSize(int32_t dpiX, int32_t dpiY, WindowSize skin, WindowSize& out) {
    // The sum goes through 64 bits so two large dpi values cannot overflow. Example: 144 and 144
    // give 144 and factor 1.21, so a 640x480 skin becomes 659x580.
    const int32_t d = int32_t((int64_t(dpiX) + dpiY) / 2);
    if (d <= BaseDpi) return false;
    // This is only a starting value: the last table entry matches any dpi, so the loop always sets
    // f.
    double f = HeightFactors[0].height;
    for (const DpiFactor& h : HeightFactors)
        if (d <= h.upToDpi) {
            f = h.height;
            break;
        }
    out = WindowSize{int32_t(WidthFactor * skin.width), int32_t(f * skin.height)};
    return true;
}

MainDialog::MainDialog(DialogWindow& window, CycleView& view, CycleGame& game, Settings& settings,
                       SettingsAccess settingsAccess)
    : window_(window),
      game_(game),
      settings_(settings),
      settingsAccess_(std::move(settingsAccess)),
      cycle_(game, settings, view) {}

// A minimise may leave the TrayHide timer pending, so it is killed before the dialog, its sink,
// goes away.
MainDialog::~MainDialog() { platform::CurrentTimerHost().killTimer(*this, timer::TrayHide); }

void MainDialog::initialise() {
    expanded_ = true;
    window_.setIcon(MainIcon);
    game_.resetStatus();
    // Seeded with the local time in whole seconds, so two starts within the same second draw the
    // same sequence.
    platform::CurrentRandom().seed(uint32_t(platform::CurrentClock().localTimeMilliseconds() / 1000));
    // Settings load before the topmost flag and the start-up sound are read, since both come from
    // them.
    if (settingsAccess_.load) settingsAccess_.load(settings_);

    // The window is pulled forward only with AlwaysOnTop; applyTopmost then sets or clears the
    // topmost state either way.
    if (settings_.AlwaysOnTop) window_.bringToForeground();
    applyTopmost();

    if (settings_.PlaySoundOnStart2 && !settings_.SoundFile.empty()) {
        // Without a resolver the stored name is used unchanged.
        const std::string path =
            settingsAccess_.resolveSoundPath ? settingsAccess_.resolveSoundPath(settings_.SoundFile) : settings_.SoundFile;
        platform::CurrentShell().playSoundAsync(path);  // a missing file fails silently
    }

    cycle_.initialise();

    // The icon is only described here; it appears in the notification area when the window hides
    // to it.
    notifyIcon_ = platform::NotifyIcon{window_.handle(), TrayIconId, TrayCallbackMessage, MainIcon, TrayTip};

    // Buttons get their fixed places before any resize, so the high-dpi step only moves the hint
    // display and sizes the window.
    for (const ButtonPlace& b : Buttons) window_.placeControl(b.control, b.place);

    WindowSize size;
    if (HighDpiWindowSize(window_.logicalDpiX(), window_.logicalDpiY(), window_.skinSize(), size)) {
        window_.placeControl(control::HintDisplay, HighDpiDisplayPlace);
        window_.resizeWindow(size);
    }

    // Timers start last, so the first monitor tick sees loaded settings and a finished layout.
    cycle_.startTimers();
}

void MainDialog::applyTopmost() { window_.setTopmost(settings_.AlwaysOnTop); }

// Moves each button vertically by dy and changes the window's height by the same amount; a
// negative dy is the collapse.
void MainDialog::shiftButtons(int32_t dy) {
    for (const ButtonPlace& b : Buttons) {
        ControlPlace p = window_.controlPlace(b.control);
        p.y += dy;
        window_.placeControl(b.control, p);
    }
    const WindowSize s = window_.windowSize();
    window_.resizeWindow(WindowSize{s.width, s.height + dy});
}

// Collapsing hides the hint display and disables Show Hint; expanding enables Show Hint again only
// while automatic play is off, since PlayCycle ignores hints during automatic play.
void MainDialog::onCollapse() {
    if (expanded_) {
        window_.showControl(control::HintDisplay, false);
        shiftButtons(-CollapseShift);
        window_.enableControl(control::ShowHint, false);
        window_.setControlText(control::Collapse, ExpandCaption);
        expanded_ = false;
    } else {
        window_.showControl(control::HintDisplay, true);
        shiftButtons(CollapseShift);
        window_.enableControl(control::ShowHint, !cycle_.state().autoPlayOn);
        window_.setControlText(control::Collapse, CollapseCaption);
        expanded_ = true;
    }
    window_.setCollapseLook(expanded_);
}

void MainDialog::runOptions() {
    // A cancelled options dialog reloads nothing; otherwise the settings file is read again and
    // the topmost state reapplied.
    if (!window_.runOptionsDialog()) return;
    if (settingsAccess_.load) settingsAccess_.load(settings_);
    applyTopmost();
}

void MainDialog::restoreFromTray() {
    window_.restore();
    hidden_ = false;
    platform::CurrentShell().removeNotifyIcon(notifyIcon_);
}

void MainDialog::openAboutLink(AboutLink link) {
    platform::SupportLibrary& support = platform::CurrentSupportLibrary();
    // Only Website and Contact open anything; any other value returned by the about dialog does
    // nothing.
    if (link == AboutLink::Website) support.Forum();
    if (link == AboutLink::Contact) support.BugReport(AboutContactSource, game_.gameWindow());
}

void MainDialog::openGamePage() {
    const std::string address = GamePageAddress(settings_.GameHost);
    // A host the settings do not accept yields an empty address, and then nothing is opened.
    if (!address.empty()) platform::CurrentShell().openDocument("open", address);
}

void MainDialog::onCommand(int32_t id) {
    platform::SupportLibrary& support = platform::CurrentSupportLibrary();
    switch (id) {
        case control::AutoPlay: cycle_.onAutoPlay(); break;
        case control::ShowHint: cycle_.onShowHint(); break;
        case control::PlayHint: cycle_.onPlayHint(); break;
        case control::Collapse: onCollapse(); break;
        // The menu bar's and the tray menu's options commands open the same dialog.
        case command::ProgramOptions:
        case command::Options: runOptions(); break;
        case command::RequestAFeature: support.RequestAFeature(); break;
        case command::RoomsPogo: openGamePage(); break;
        case command::AboutZandrel: openAboutLink(window_.runAboutDialog()); break;
        case command::Website: support.Forum(); break;
        case command::Instructions: support.HelpFile(); break;
        case command::SubmitBugReport: support.BugReport(BugReportSource, game_.gameWindow()); break;
        case command::Restore: restoreFromTray(); break;
        case command::AppExit: close(); break;
        default: break;
    }
}

void MainDialog::onMinimize() {
    // The window minimises at once; hiding behind the tray icon waits for the TrayHide timer.
    if (settings_.MinimizeToTray) platform::CurrentTimerHost().setTimer(*this, timer::TrayHide, TrayHideMs);
    window_.minimize();
}

void MainDialog::onTimer(platform::TimerId id) {
    // Only TrayHide is handled here. Killing it makes the hide run once per minimise.
    if (id != timer::TrayHide) return;
    platform::CurrentTimerHost().killTimer(*this, timer::TrayHide);
    window_.hide();
    hidden_ = true;
    platform::CurrentShell().addNotifyIcon(notifyIcon_);
}

void MainDialog::onTrayIcon(uint32_t iconId, TrayEvent event) {
    if (iconId != TrayIconId) return;
    // Right button and context-menu events open the tray menu at the cursor; the window is brought
    // forward before the menu shows and the message loop is woken after it returns.
    if (event == TrayEvent::RightButtonDown || event == TrayEvent::ContextMenu) {
        const Point at = platform::CurrentInput().cursorPosition();
        window_.bringToForeground();
        window_.showPopupMenu(TrayMenu, at);
        window_.wakeMessageLoop();
    } else if (event == TrayEvent::LeftButtonDoubleClick) {
        restoreFromTray();
        window_.bringToForeground();
    }
}

void MainDialog::bringForward() {
    // A hidden dialog must also lose its tray icon, so it goes through restoreFromTray; a dialog
    // that is only minimised is just restored.
    if (hidden_)
        restoreFromTray();
    else
        window_.restore();
    window_.bringToForeground();
}

void MainDialog::close() {
    // The icon is removed before the window closes, so none stays behind in the notification area.
    platform::CurrentShell().removeNotifyIcon(notifyIcon_);
    window_.close();
}

}  // namespace zandrel
