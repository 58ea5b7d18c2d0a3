// The main dialog's logic against a recording window: initialisation, the
// high-resolution rule, collapsing, the notification area, the menus and the end.
#include "app/MainDialog.h"

#include <gtest/gtest.h>

#include <map>

#include "app/CycleTimers.h"
#include "app/DialogIds.h"
#include "app/ProgramSupport.h"
#include "tests/app/CycleFakes.h"
#include "tests/app/RecordingWindow.h"

namespace zandrel {

namespace {

using testing::CycleDesktop;
using testing::FakeGame;
using testing::RecordingView;
using testing::RecordingWindow;

// Fixture on the simulated cycle desktop. The shell records sounds, notification icons and opened
// targets. The support library records its calls. The fake game, the settings and the recording
// view and window stand in for the rest of the dialog's world.
class MainDialogTest : public CycleDesktop {
protected:
    // This handle is the value the bug-report menu test expects to reach the support library while
    // a game window exists.
    MainDialogTest() : scope(shell, library) { game.handle = 0x777; }

    // The loader counts each call and copies the stored settings in, so tests can see when, and
    // how often, the dialog reloads. The sound resolver puts a fixed program folder in front of
    // the bare file name.
    SettingsAccess access() {
        return SettingsAccess{[this](Settings& s) {
                                  ++loads;
                                  s = stored;
                              },
                              [](const std::string& name) { return "C:\\Games\\Zandrel\\" + name; }};
    }

    // Members are built in declaration order. The scope needs the shell and library before it, the
    // library needs the base class's desktop, and the dialog comes last because it refers to the
    // window, view, game and settings.
    platform::SimShell shell;
    platform::SimSupportLibrary library{desktop};
    platform::SimShellScope scope;
    FakeGame game;
    Settings settings;
    Settings stored;  // what the settings file holds
    int loads = 0;
    RecordingView view;
    RecordingWindow window;
    MainDialog dialog{window, view, game, settings, access()};
};

TEST_F(MainDialogTest, InitialisationLoadsTheSettingsPlacesTheButtonsAndStartsTheMonitor) {
    stored.PlaySpeed = 7;
    stored.AlwaysOnTop = true;
    // The clock is set in milliseconds; 1234567 s plus 999 ms seeds the random source with
    // 1234567, the whole seconds only, as the expected generator below shows.
    desktop.setLocalTime(int64_t(1234567) * 1000 + 999);
    // A non-default status is planted so the check below shows that initialisation resets it.
    game.status = testing::StatusWith(3);
    dialog.initialise();

    EXPECT_EQ(loads, 1);
    EXPECT_EQ(settings.PlaySpeed, 7);
    EXPECT_EQ(game.status, Status());
    // The foreground call appears only with always-on-top set; the sound test, with it off, sees
    // "not topmost" and no foreground.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"icon 128", "foreground", "topmost"}));
    platform::SeededRandom expected(1234567);
    EXPECT_EQ(platform::CurrentRandom().next(), expected.next());
    EXPECT_EQ(window.places[control::ShowHint], (ControlPlace{9, 234, 103, 33}));
    // The buttons form two columns of 103×33 cells: the second row starts at 234 + 33 = 267, and
    // the second column at x = 115.
    EXPECT_EQ(window.places[control::PlayHint], (ControlPlace{9, 267, 103, 33}));
    EXPECT_EQ(window.places[control::AutoPlay], (ControlPlace{115, 234, 103, 33}));
    EXPECT_EQ(window.places[control::Collapse], (ControlPlace{115, 267, 103, 33}));
    EXPECT_EQ(window.places.count(control::HintDisplay), 0u);  // 96 dpi: no resize
    EXPECT_EQ(view.slots[2], "Games: 0");
    EXPECT_EQ(desktop.timers().interval(dialog.cycle(), timer::Monitor), 500u);
    // The elapsed time is enabled by a one-minute one-shot timer; the play-cycle tests check that
    // it fires once.
    EXPECT_EQ(desktop.timers().interval(dialog.cycle(), timer::ElapsedEnable), 60000u);
    EXPECT_TRUE(shell.sounds.empty());
    // The icon is described from initialisation on but stays off the shell until the dialog hides.
    EXPECT_EQ(dialog.notifyIcon(), (platform::NotifyIcon{0x42, 1, 1049, 128, "Zandrel"}));
    EXPECT_TRUE(shell.icons.empty());  // the icon is added only when hiding
}

// A sound plays only when the option is on and a file is named. Its path comes from the access's
// resolver, so a bare name becomes a path in the program folder.
TEST_F(MainDialogTest, TheStartUpSoundIsResolvedBesideTheExecutableAndNotAwaited) {
    const struct {
        bool on;
        const char* file;
        std::vector<std::string> sounds;
    } cases[] = {{true, "Korvath.wav", {"C:\\Games\\Zandrel\\Korvath.wav"}}, {true, "", {}}, {false, "Korvath.wav", {}}};
    for (const auto& c : cases) {
        shell.sounds.clear();
        stored.PlaySoundOnStart2 = c.on;
        stored.SoundFile = c.file;
        stored.AlwaysOnTop = false;
        // A fresh dialog per case reloads the settings changed just above. The window's calls are
        // cleared after construction, so only initialisation's calls are checked.
        MainDialog d{window, view, game, settings, access()};
        window.calls.clear();
        d.initialise();
        EXPECT_EQ(shell.sounds, c.sounds) << c.on << c.file;
        EXPECT_TRUE(window.called("not topmost"));
        EXPECT_FALSE(window.called("foreground"));
    }
}

// The skin grows in bands rather than in proportion. Up to 96 dpi nothing changes, and one axis
// above 96, as in 96/97, is not enough. From 97 to 120 the height becomes 387, from 121 to 144 it
// is 396, and from 145 up, 192 included, it is 455. The width is 233 in every band.
TEST(HighDpiTest, TheWindowGrowsBySteppedFactorsAbove96Dpi) {
    const WindowSize skin{227, 328};
    const struct {
        int32_t x, y;
        bool resized;
        WindowSize size;
    } cases[] = {
        {96, 96, false, {}},          {96, 97, false, {}},           {97, 97, true, {233, 387}},
        {120, 120, true, {233, 387}}, {121, 121, true, {233, 396}},  {144, 144, true, {233, 396}},
        {145, 145, true, {233, 455}}, {192, 192, true, {233, 455}},  {72, 72, false, {}},
    };
    for (const auto& c : cases) {
        WindowSize out;
        // The output size is checked only when a resize is reported; otherwise its content is not
        // part of the contract.
        EXPECT_EQ(HighDpiWindowSize(c.x, c.y, skin, out), c.resized) << c.x << "/" << c.y;
        if (c.resized) {
            EXPECT_EQ(out, c.size) << c.x << "/" << c.y;
        }
    }
}

// At 120 dpi the hint display is placed explicitly, and the window takes the 97–120 band's size
// from the table test.
TEST_F(MainDialogTest, AtHighResolutionTheHintDisplayIsPlacedAndTheWindowResized) {
    window.dpiX = window.dpiY = 120;
    dialog.initialise();
    EXPECT_EQ(window.places[control::HintDisplay], (ControlPlace{8, 11, 220, 180}));
    EXPECT_EQ(window.size, (WindowSize{233, 387}));
}

TEST_F(MainDialogTest, CollapseMovesTheButtonsUpAndExpandBringsThemBack) {
    dialog.initialise();
    const WindowSize before = window.size;
    // Collapsing shifts both button rows up by 232 pixels, 234 to 2 and 267 to 35, and shrinks the
    // window by the same amount. It also hides the hint display and disables ShowHint, since there
    // is nowhere to draw.
    dialog.onCollapse();
    EXPECT_FALSE(dialog.expanded());
    EXPECT_FALSE(window.shown[control::HintDisplay]);
    EXPECT_EQ(window.places[control::ShowHint], (ControlPlace{9, 2, 103, 33}));
    EXPECT_EQ(window.places[control::Collapse], (ControlPlace{115, 35, 103, 33}));
    EXPECT_EQ(window.size, (WindowSize{before.width, before.height - 232}));
    EXPECT_FALSE(window.enabled[control::ShowHint]);
    EXPECT_EQ(window.texts[control::Collapse], "Expand");
    EXPECT_EQ(window.calls.back(), "look collapsed");

    // A second collapse command expands again and restores every place, the size, the caption and
    // the look.
    dialog.onCollapse();
    EXPECT_TRUE(dialog.expanded());
    EXPECT_TRUE(window.shown[control::HintDisplay]);
    EXPECT_EQ(window.places[control::ShowHint], (ControlPlace{9, 234, 103, 33}));
    EXPECT_EQ(window.size, before);
    EXPECT_TRUE(window.enabled[control::ShowHint]);
    EXPECT_EQ(window.texts[control::Collapse], "Collapse");
    EXPECT_EQ(window.calls.back(), "look expanded");
}

// Expanding re-enables ShowHint only when automatic play is off; AutoPlay goes through onCommand,
// so the play cycle really switches on.
TEST_F(MainDialogTest, ExpandingDuringAutomaticPlayKeepsShowHintDisabled) {
    dialog.initialise();
    dialog.onCommand(control::AutoPlay);
    ASSERT_TRUE(dialog.cycle().state().autoPlayOn);
    dialog.onCollapse();
    dialog.onCollapse();
    EXPECT_FALSE(window.enabled[control::ShowHint]);
}

// Hiding is delayed by a one-shot 100 ms timer. At 99 ms the dialog is still shown; at 100 ms it
// is hidden, the icon is on the shell and the timer has gone.
TEST_F(MainDialogTest, MinimisingWithMinimizeToTrayHidesTheDialogBehindTheIcon100MsLater) {
    stored.MinimizeToTray = true;
    dialog.initialise();
    dialog.onMinimize();
    EXPECT_TRUE(window.called("minimize"));  // the dialog minimises as usual
    desktop.runFor(99);
    EXPECT_FALSE(dialog.hidden());
    desktop.runFor(1);
    EXPECT_TRUE(dialog.hidden());
    EXPECT_TRUE(window.called("hide"));
    ASSERT_EQ(shell.icons.size(), 1u);
    EXPECT_EQ(shell.icons[0], dialog.notifyIcon());
    EXPECT_FALSE(desktop.timers().isSet(dialog, timer::TrayHide));

    // A single left click does nothing; another icon's events are not ours.
    dialog.onTrayIcon(1, TrayEvent::Other);
    // Events are filtered by the icon's id: the double click for id 2 changes nothing, while the
    // same click on id 1 shows the dialog, removes the icon and brings it to the front.
    dialog.onTrayIcon(2, TrayEvent::LeftButtonDoubleClick);
    EXPECT_TRUE(dialog.hidden());
    dialog.onTrayIcon(1, TrayEvent::LeftButtonDoubleClick);
    EXPECT_FALSE(dialog.hidden());
    EXPECT_TRUE(shell.icons.empty());
    EXPECT_EQ(window.calls.back(), "foreground");
}

TEST_F(MainDialogTest, MinimisingWithoutMinimizeToTrayLeavesAnOrdinaryMinimisedWindow) {
    stored.MinimizeToTray = false;
    dialog.initialise();
    dialog.onMinimize();
    // A whole second passes so that a hide timer, if any were set, would have fired.
    desktop.runFor(1000);
    EXPECT_FALSE(dialog.hidden());
    EXPECT_EQ(shell.iconsAdded, 0);
    EXPECT_TRUE(window.called("minimize"));
}

// Both the button-down and the context-menu event open the same menu at the pointer. The dialog
// takes the foreground before the menu and wakes the window after it, on every event.
TEST_F(MainDialogTest, ARightClickOnTheIconOpensTheNotificationMenuAtThePointer) {
    dialog.initialise();
    desktop.setCursor(Point{1500, 980});
    for (TrayEvent event : {TrayEvent::RightButtonDown, TrayEvent::ContextMenu}) {
        window.calls.clear();
        dialog.onTrayIcon(1, event);
        EXPECT_EQ(window.calls, (std::vector<std::string>{"foreground", "menu 137 at 1500,980", "wake"}));
    }
}

// Help and option entries go to the current support library under its own names, with Website as
// the forum and Instructions as the help file. The bug report carries the game window's handle.
TEST_F(MainDialogTest, MenuCommandsGoToTheSupportLibraryTheShellAndTheDialogs) {
    stored.GameHost = "pogo.example";
    dialog.initialise();
    dialog.onCommand(command::RequestAFeature);
    dialog.onCommand(command::Website);
    dialog.onCommand(command::Instructions);
    dialog.onCommand(command::SubmitBugReport);
    EXPECT_EQ(library.calls, (std::vector<std::string>{"RequestAFeature", "Forum", "HelpFile", "BugReport(hlpmenu)"}));
    EXPECT_EQ(library.bugReportWindowArgument, 0x777u);
    // With no game window the handle passed is 0; the form the first report left open in the
    // simulated library is closed before asking again.
    game.window = false;  // no game window: the report is made with none
    library.closeForm();
    dialog.onCommand(command::SubmitBugReport);
    EXPECT_EQ(library.bugReportWindowArgument, 0u);

    dialog.onCommand(command::RoomsPogo);
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0].verb, "open");
    EXPECT_EQ(shell.opened[0].target, "https://pogo.example/games/whtbb?");
    // A host that is no host name (the file's are checked as they load) opens nothing.
    settings.GameHost = "pogo.example/../evil";
    dialog.onCommand(command::RoomsPogo);
    EXPECT_EQ(shell.opened.size(), 1u);

    window.calls.clear();
    dialog.onCommand(command::AboutZandrel);
    EXPECT_EQ(window.calls, std::vector<std::string>{"about"});
}

// The program's own support behind the menus and the about box: the instructions
// installed with it, its bug-report form, and the game page on the host the settings
// name; nothing leads to a site the program does not have.
TEST_F(MainDialogTest, EveryMenuAndAboutEntryOpensWhatTheProgramHas) {
    // ProgramSupport is built over the live settings, with the installed page and a form callback
    // that records source, window and mailbox. It is made the current library before
    // initialisation, so every entry below goes through it.
    const std::string page = "file:///opt/zandrel/instructions.html";
    stored.GameHost = "games.example.net";
    stored.SupportMail = "help@example.net";
    std::vector<std::string> forms;  // "<source> <window> <mailbox>"
    ProgramSupport support(settings, page,
                           [&](const std::string& source, platform::WindowHandle window, const std::string& mailbox) {
                               forms.push_back(source + " " + std::to_string(window) + " " + mailbox);
                           });
    platform::SetCurrentSupportLibrary(&support);
    dialog.initialise();
    const struct {
        const char* entry;
        int32_t command;
        AboutLink link;  // the about box's line clicked
        std::vector<std::string> opened;
        std::vector<std::string> forms;
    } cases[] = {
        {"Help / Website", command::Website, AboutLink::None, {page}, {}},
        {"Help / Instructions", command::Instructions, AboutLink::None, {page}, {}},
        {"Options / Request a feature", command::RequestAFeature, AboutLink::None, {}, {"feature 0 help@example.net"}},
        {"Help / Submit a bug report", command::SubmitBugReport, AboutLink::None, {}, {"hlpmenu 1911 help@example.net"}},
        {"Rooms / Pogo", command::RoomsPogo, AboutLink::None, {"https://games.example.net/games/whtbb?"}, {}},
        {"About, the Website line", command::AboutZandrel, AboutLink::Website, {page}, {}},
        {"About, the Contact line", command::AboutZandrel, AboutLink::Contact, {}, {"about 1911 help@example.net"}},
        {"About, OK", command::AboutZandrel, AboutLink::None, {}, {}},
    };
    for (const auto& c : cases) {
        shell.opened.clear();
        forms.clear();
        // The recording window answers the about box with the line set here, so one command covers
        // its three outcomes.
        window.aboutLink = c.link;
        dialog.onCommand(c.command);
        std::vector<std::string> opened;
        for (const auto& o : shell.opened) opened.push_back(o.verb + " " + o.target);
        std::vector<std::string> expected;
        for (const auto& target : c.opened) expected.push_back("open " + target);
        EXPECT_EQ(opened, expected) << c.entry;
        EXPECT_EQ(forms, c.forms) << c.entry;
    }

    // Without the page installed, the instructions open nothing rather than a guess.
    ProgramSupport uninstalled(settings, "", nullptr);
    platform::SetCurrentSupportLibrary(&uninstalled);
    shell.opened.clear();
    dialog.onCommand(command::Instructions);
    dialog.onCommand(command::Website);
    EXPECT_TRUE(shell.opened.empty());
    // The global support pointer is put back on the fixture's library, because both ProgramSupport
    // objects are locals destroyed when the test ends.
    platform::SetCurrentSupportLibrary(&library);
}

// Both option commands show the options dialog. Cancelled, it loads nothing; accepted, it loads
// once and applies always-on-top again, here as "not topmost".
TEST_F(MainDialogTest, OptionsReloadTheSettingsOnlyAfterOk) {
    dialog.initialise();
    for (int32_t id : {command::ProgramOptions, command::Options}) {
        stored.AlwaysOnTop = false;
        window.optionsOk = false;
        window.calls.clear();
        const int before = loads;
        dialog.onCommand(id);
        EXPECT_EQ(loads, before);
        EXPECT_EQ(window.calls, std::vector<std::string>{"options"});
        window.optionsOk = true;
        window.calls.clear();
        dialog.onCommand(id);
        EXPECT_EQ(loads, before + 1);
        EXPECT_EQ(window.calls, (std::vector<std::string>{"options", "not topmost"}));
    }
}

// Exit removes the notification icon before closing the window, so no icon is left once the
// program ends.
TEST_F(MainDialogTest, ClosingRemovesTheIconFirst) {
    stored.MinimizeToTray = true;
    dialog.initialise();
    dialog.onMinimize();
    desktop.runFor(100);
    ASSERT_EQ(shell.icons.size(), 1u);
    dialog.onCommand(command::AppExit);
    EXPECT_TRUE(shell.icons.empty());
    EXPECT_EQ(window.calls.back(), "close");
    // The close box and the system menu's close (which the front-ends send to close())
    // end it the same way.
    window.calls.clear();
    // Outside the notification area, closing is the close call alone.
    dialog.close();
    EXPECT_EQ(window.calls, std::vector<std::string>{"close"});
}

// Another start of the program: the dialog comes back wherever it is, and to the front.
TEST_F(MainDialogTest, AnotherStartBringsTheDialogBackToTheFront) {
    stored.MinimizeToTray = true;
    dialog.initialise();
    window.calls.clear();
    // Restore comes before foreground in either state, so a minimised dialog is not left minimised
    // behind the front.
    dialog.bringForward();  // shown, or minimised: the window restores it
    EXPECT_EQ(window.calls, (std::vector<std::string>{"restore", "foreground"}));

    dialog.onMinimize();
    desktop.runFor(100);
    ASSERT_TRUE(dialog.hidden());
    ASSERT_EQ(shell.icons.size(), 1u);
    window.calls.clear();
    // From the notification area, coming forward also clears the hidden state and removes the
    // icon.
    dialog.bringForward();  // in the notification area: out of it, the icon gone
    EXPECT_FALSE(dialog.hidden());
    EXPECT_TRUE(shell.icons.empty());
    EXPECT_EQ(window.calls, (std::vector<std::string>{"restore", "foreground"}));
}

TEST_F(MainDialogTest, RestoreFromTheMenuShowsTheDialogAndRemovesTheIcon) {
    stored.MinimizeToTray = true;
    dialog.initialise();
    dialog.onMinimize();
    desktop.runFor(100);
    // The menu's Restore ends hiding as a double click on the icon does.
    dialog.onCommand(command::Restore);
    EXPECT_FALSE(dialog.hidden());
    EXPECT_TRUE(shell.icons.empty());
    EXPECT_TRUE(window.called("restore"));
}

}  // namespace
}  // namespace zandrel

namespace zandrel {
namespace {

// The program's real access supplies both functions. A bare name resolves to a longer path ending
// in that name; the last 11 characters are the length of the name used.
TEST(ProgramSettingsAccessTest, ABareSoundNameLiesBesideTheExecutable) {
    const SettingsAccess access = ProgramSettingsAccess();
    ASSERT_TRUE(access.load && access.resolveSoundPath);
    const std::string path = access.resolveSoundPath("Korvath.wav");
    EXPECT_GT(path.size(), std::string("Korvath.wav").size());
    EXPECT_EQ(path.substr(path.size() - 11), "Korvath.wav");
}

}  // namespace
}  // namespace zandrel
