// zandrel: the program on a Linux desktop. The main dialog in a Qt window over the
// X11 backend, or in a Wayland session over the portals' shared monitor
// (platform/LinuxDesktop.h): it finds the browser showing the game, shows the
// hint and plays at the player's pace, as the Windows program does. One runs per user
// and display: a later start brings its window forward and ends.
//
//   zandrel [--autoplay] [--games N] [--quit-after SECONDS] [--screenshot FILE.png]
//
// The options are the program's (app/ProgramOptions.h), with Qt's own beside them;
// the screenshot is a PNG file.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/BugReport.h"
#include "app/DialogView.h"
#include "app/InstanceName.h"
#include "app/Instructions.h"
#include "app/MainDialog.h"
#include "app/ProgramOptions.h"
#include "app/ProgramRun.h"
#include "app/ProgramServices.h"
#include "app/ProgramSupport.h"
#include "app/qt/QtDialogWindow.h"
#include "app/qt/QtEventPump.h"
#include "app/qt/QtShell.h"
#include "app/qt/QtTextPainter.h"
#include "app/qt/QtTimers.h"
#include "app/qt/SingleInstance.h"
#include "app/qt/SkinWidgets.h"
#include "platform/SupportLibrary.h"
#include "platform/LinuxDesktop.h"
#include "platform/x11/X11Desktop.h"
#include "settings/SettingsLocation.h"
#include "ui/UiArt.h"

using namespace zandrel;

namespace {

// Qt's own options (QApplication's and QGuiApplication's, X11's among them): Qt takes
// them out of the arguments itself.
constexpr ToolkitOption QtOptions[] = {
    {"style", true},          {"stylesheet", true},         {"widgetcount", false},   {"reverse", false},
    {"qmljsdebugger", false}, {"platform", true},           {"platformpluginpath", true},
    {"platformtheme", true},  {"plugin", true},             {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},   {"session", true},            {"display", true},         {"geometry", true},
};

bool WritePng(const Picture& picture, const std::string& file) {
    return ToQImage(picture).save(QString::fromStdString(file), "PNG");
}

}  // namespace

int main(int argc, char** argv) {
    // Everything that needs no display comes first: QApplication ends the process
    // when it finds none.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const CommandLine command = ParseCommandLine(arguments, CommandLineFlavour{"zandrel", "PNG", QtOptions});
    if (command.outcome != CommandLine::Outcome::Run) {
        std::fputs(command.message.c_str(), command.outcome == CommandLine::Outcome::Help ? stdout : stderr);
        return command.status;
    }
    const ProgramOptions& options = command.options;

    // A Wayland session's desktop where one runs (ZANDREL_SESSION=x11 forces X11).
    const platform::SessionKind session = platform::CurrentSessionKind();
    const platform::LinuxDesktop opened =
        platform::OpenLinuxDesktop(session, SettingsFilePath().parent_path() / platform::ScreenCastTokenFileName);
    if (!opened.desktop) {
        std::fprintf(stderr, "zandrel: %s\n", opened.problem.c_str());
        return 1;
    }
    if (!opened.limitation.empty()) std::fprintf(stderr, "zandrel: %s\n", opened.limitation.c_str());
    platform::Desktop& desktop = *opened.desktop;
    platform::Input& input = *opened.input;

    // Qt sees the program's name and its own options only.
    std::vector<char*> qtArguments{argv[0]};
    std::vector<std::string> toolkit = command.toolkitArguments;
    for (std::string& a : toolkit) qtArguments.push_back(a.data());
    qtArguments.push_back(nullptr);
    int qtCount = int(qtArguments.size()) - 1;
    QApplication app(qtCount, qtArguments.data());
    QApplication::setApplicationName("zandrel");
    // The window may hide in the notification area: that is no reason to end.
    QApplication::setQuitOnLastWindowClosed(false);

    // One program per user and display: a later start hands over to the running one.
    const char* display = std::getenv(session == platform::SessionKind::Wayland ? "WAYLAND_DISPLAY" : "DISPLAY");
    SingleInstance instance(SingleInstance::RuntimeFolder(),
                            QString::fromStdString(InstanceName(display ? display : "")));
    if (instance.role() == SingleInstance::Role::Forwarded || instance.role() == SingleInstance::Role::Running) {
        std::fputs(instance.role() == SingleInstance::Role::Forwarded
                       ? "zandrel: already running: its window was brought to the front\n"
                       : "zandrel: already running (it did not answer in time)\n",
                   stderr);
        return 0;
    }
    if (!instance.problem().isEmpty()) std::fprintf(stderr, "zandrel: %s\n", qPrintable(instance.problem()));

    QtTimers timers;
    QtEventPump pump;
    QtShell shell(QIcon(QPixmap::fromImage(UiArtImage(MainIcon))));
    ProgramParts parts("zandrel");
    const std::string instructions = InstalledInstructionsAddress();
    shell.setLocalPage(instructions);
    ProgramSupport support(parts.settings, instructions,
                           [&shell](const std::string& source, platform::WindowHandle, const std::string& mailbox) {
                               shell.openBugReportForm(source, mailbox);
                           });
    const CurrentServices services(desktop, input, timers, pump, shell, support);
    LiveGame& game = parts.game;
    QtTextPainter text;
    QtDialogWindow window(parts.skin, parts.display, text, parts.settings, [&game] { game.engine.requestReplan(); });
    DialogView view(parts.skin, parts.display, window.buttonHandle(control::AutoPlay));
    MainDialog dialog(window, view, game, parts.settings, ProgramSettingsAccess());
    window.attach(dialog);
    timers.setAfterTick([&window] { window.refresh(); });
    shell.setReadingSource([&game] { return LastReadingOf(game); });
    // The form's window class is the one the play cycle looks for, as on Windows.
    shell.setBugReportShown([x11 = opened.x11](platform::WindowHandle form) {
        if (x11) x11->setWindowClass(form, std::string(platform::BugReportFormClass));
    });
    shell.setTrayHandler([&](uint32_t icon, TrayEvent event) {
        dialog.onTrayIcon(icon, event);
        window.refresh();
    });
    dialog.initialise();
    window.refresh();
    window.show();
    instance.onLaterStart([&] {
        dialog.bringForward();
        window.refresh();
    });

    ProgramRun run(options, dialog, game, window, WritePng, "zandrel");
    run.start();
    const int result = app.exec();
    std::printf("%s\n", StatisticsLine(dialog.cycle().state()).c_str());
    return result;
}
