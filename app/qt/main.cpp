// zandrel: the program on a Linux desktop. The main dialog in a Qt window over the
// X11 backend: it finds the browser showing the game on the same display, shows the
// hint and plays at the player's pace, as the Windows program does.
//
//   zandrel [--autoplay] [--games N] [--quit-after SECONDS] [--screenshot FILE.png]
//
// --autoplay switches automatic play on once the game is found; --games and
// --quit-after end the program; --screenshot saves a picture of the window as the
// screen shows it as the program ends.
#include <CLI/CLI.hpp>

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QMainWindow>
#include <QImage>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <string>

#include "app/BugReport.h"
#include "app/DialogView.h"
#include "app/ProgramServices.h"
#include "app/LiveGame.h"
#include "app/MainDialog.h"
#include "app/qt/QtDialogWindow.h"
#include "app/qt/QtEventPump.h"
#include "app/qt/QtShell.h"
#include "app/qt/QtTextPainter.h"
#include "app/qt/SkinWidgets.h"
#include "platform/Clock.h"
#include "platform/SupportLibrary.h"
#include "platform/x11/X11Desktop.h"
#include "ui/UiArt.h"

using namespace zandrel;

namespace {

struct Options {
    bool autoplay = false;
    int games = 0;
    double quitAfter = 0;
    std::string screenshot;
};

// The window as the screen shows it, read back from the screen through the desktop:
// what the player sees, not what the widgets would paint.
bool SaveWindowAsShown(platform::Desktop& desktop, const QtDialogWindow& window, const std::string& file) {
    const Picture shown = CaptureWindowAsShown(desktop, window.handle());
    return shown && ToQImage(shown).save(QString::fromStdString(file), "PNG");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);  // takes Qt's own options out of argv
    QApplication::setApplicationName("zandrel");
    // The window may hide in the notification area: that is no reason to end.
    QApplication::setQuitOnLastWindowClosed(false);

    CLI::App cli{"Zandrel: hints and automatic play for the brain-training game"};
    Options options;
    cli.add_flag("--autoplay", options.autoplay, "switch automatic play on once the game is found");
    cli.add_option("--games", options.games, "end once this many games were counted (0: never)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--quit-after", options.quitAfter, "end after this many seconds (0: never)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", options.screenshot, "save a PNG picture of the window as the program ends");
    CLI11_PARSE(cli, argc, argv);

    platform::X11Desktop desktop;
    if (!desktop.isOpen()) {
        std::fprintf(stderr, "zandrel: cannot open the X display (under Wayland only X11 windows can be seen)\n");
        return 1;
    }
    platform::SimTimers timers(platform::CurrentClock(), false);
    QtEventPump pump(timers);
    QtShell shell(QIcon(QPixmap::fromImage(UiArtImage(MainIcon))));
    const CurrentServices services(desktop, desktop, timers, pump, shell, shell);
    ProgramParts parts("zandrel");
    Settings& settings = parts.settings;
    LiveGame& game = parts.game;
    HintDisplay& display = parts.display;
    SkinDialog& skin = parts.skin;
    QtTextPainter text;
    QtDialogWindow window(skin, display, text, settings, [&game] { game.engine.requestReplan(); });
    DialogView view(skin, display, window.buttonHandle(control::AutoPlay));
    MainDialog dialog(window, view, game, settings, ProgramSettingsAccess());
    window.attach(dialog);
    shell.setReadingSource([&game] { return LastReadingOf(game); });
    // The form's window class is the one the play cycle looks for, as on Windows.
    shell.setBugReportShown([&desktop](platform::WindowHandle form) {
        desktop.setWindowClass(form, std::string(platform::BugReportFormClass));
    });
    shell.setTrayHandler([&](uint32_t icon, uint32_t event) {
        dialog.onTrayIcon(icon, event);
        window.refresh();
    });
    dialog.initialise();
    window.refresh();
    window.show();

    QElapsedTimer running;
    running.start();
    bool switchedOn = false;
    bool ending = false;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        // One due tick at a time, as a message queue hands them out.
        timers.dispatchDue();
        if (options.autoplay && !switchedOn && game.hasGameArea()) {
            dialog.cycle().onAutoPlay();
            switchedOn = dialog.cycle().state().autoPlayOn;
        }
        window.refresh();
        const bool timeUp = options.quitAfter > 0 && running.elapsed() >= qint64(options.quitAfter * 1000);
        const bool gamesDone = options.games > 0 && dialog.cycle().state().gamesPlayed >= options.games;
        if ((timeUp || gamesDone) && !ending) {
            ending = true;
            if (!options.screenshot.empty() && !SaveWindowAsShown(desktop, window, options.screenshot))
                std::fprintf(stderr, "zandrel: cannot write %s\n", options.screenshot.c_str());
            dialog.close();
        }
    });
    ticks.start(10);
    const int result = app.exec();
    ticks.stop();
    const CycleState& s = dialog.cycle().state();
    std::printf("games %d, high score %d, tokens %d\n", s.gamesPlayed, s.hiScore, s.tokensTotal);
    return result;
}
