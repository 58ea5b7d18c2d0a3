// The main dialog's logic without its window: initialisation, collapsing and
// expanding, the menu and notification-area commands, hiding to the notification
// area, staying on top, the start-up sound and the end.
// The play buttons and the timers of the cycle belong to PlayCycle.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/CycleGame.h"
#include "app/CycleView.h"
#include "app/DialogIds.h"
#include "app/DialogWindow.h"
#include "app/PlayCycle.h"
#include "platform/Shell.h"
#include "platform/Timers.h"
#include "settings/Settings.h"

namespace zandrel {

// What the dialog needs from the settings store.
struct SettingsAccess {
    // Reads the settings file into the record.
    std::function<void(Settings&)> load;
    // The start-up sound's file name made a full path (a bare name lies beside the
    // executable).
    std::function<std::string(const std::string&)> resolveSoundPath;
};

// The program's settings file and the executable's folder.
SettingsAccess ProgramSettingsAccess();

// The window size for the screen's resolution: the skin's size up to 96 dots per
// inch (d, the mean of the horizontal and vertical dpi by integer division); above,
// 1.03 x its width and 1.18 (d up to 120), 1.21 (up to 144) or 1.39 x its height,
// truncated. False when no resize is due.
bool HighDpiWindowSize(int32_t dpiX, int32_t dpiY, WindowSize skin, WindowSize& out);

// The hint display's place, set explicitly on screens above 96 dots per inch.
constexpr ControlPlace HighDpiDisplayPlace{DisplayOrigin.x, DisplayOrigin.y, DisplayWidth, DisplayHeight};

class MainDialog final : public platform::TimerSink {
public:
    MainDialog(DialogWindow& window, CycleView& view, CycleGame& game, Settings& settings,
               SettingsAccess settingsAccess);
    ~MainDialog() override;
    MainDialog(const MainDialog&) = delete;
    MainDialog& operator=(const MainDialog&) = delete;

    // The dialog's start: settings, icon, z-order, start-up sound, the cycle's texts,
    // the buttons' places and the size for the screen's resolution, the cycle's timers.
    void initialise();
    // The "Collapse" button: collapses the dialog, or expands it again.
    void onCollapse();
    // A menu, notification-menu or button command.
    void onCommand(int32_t id);
    // The player minimises the window (the minimise box, the system menu): it
    // minimises, and with MinimizeToTray it hides behind the notification icon a moment
    // later.
    void onMinimize();
    // The player used the notification icon: the icon's id and what they did.
    void onTrayIcon(uint32_t iconId, TrayEvent event);
    // Another start of the program asked for this one: the dialog comes back from the
    // notification area or from being minimised, and to the front.
    void bringForward();
    // Ends the program (the close box, the system menu, "Exit"): the notification icon
    // goes, then the window closes.
    void close();
    void onTimer(platform::TimerId id) override;

    bool expanded() const { return expanded_; }
    bool hidden() const { return hidden_; }
    const platform::NotifyIcon& notifyIcon() const { return notifyIcon_; }
    PlayCycle& cycle() { return cycle_; }

private:
    void runOptions();
    void openAboutLink(AboutLink link);
    void openGamePage();
    void applyTopmost();
    void restoreFromTray();
    void shiftButtons(int32_t dy);

    DialogWindow& window_;
    CycleGame& game_;
    Settings& settings_;
    SettingsAccess settingsAccess_;
    PlayCycle cycle_;
    platform::NotifyIcon notifyIcon_;
    bool expanded_ = true;
    bool hidden_ = false;
};

}  // namespace zandrel
