// Zandrel.exe: the program on Windows. The main dialog from its resource template over
// the Win32 backend: it finds the browser showing the game, shows the hint and plays
// at the player's pace. One runs per session: a later start brings its window forward
// and ends.
//
//   Zandrel.exe [--autoplay] [--games N] [--quit-after SECONDS] [--screenshot FILE.bmp]
//
// The options are the program's (app/ProgramOptions.h); the screenshot is a BMP file.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/MainDialog.h"
#include "app/ProgramOptions.h"
#include "app/ProgramRun.h"
#include "app/win32/SingleInstance.h"
#include "app/win32/WideText.h"
#include "app/win32/Win32DialogWindow.h"
#include "app/win32/Win32MessagePump.h"
#include "app/win32/Win32Program.h"
#include "imaging/BmpFile.h"

using namespace zandrel;

namespace {

// A refused command line ends the program with this status.
constexpr int RefusedStatus = 2;
// How long a later start waits for the running program's window to answer.
constexpr DWORD BringForwardWaitMs = 5000;

// The arguments after the program's name as UTF-8: the narrow argv is in the ANSI
// code page, which cannot name every file.
std::vector<std::string> Utf8Arguments() {
    std::vector<std::string> out;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return out;
    for (int i = 1; i < count; ++i) out.push_back(Narrow(wide[i]));
    LocalFree(wide);
    return out;
}

bool WriteBmp(const Picture& picture, const std::string& file) { return SaveBitmapFile(picture, file.c_str()); }

}  // namespace

int main() {
    const std::vector<std::string> arguments = Utf8Arguments();
    const CommandLine command = ParseCommandLine(arguments, CommandLineFlavour{"Zandrel.exe", "BMP", {}});
    if (command.outcome != CommandLine::Outcome::Run) {
        const bool help = command.outcome == CommandLine::Outcome::Help;
        std::fputs(command.message.c_str(), help ? stdout : stderr);
        return help ? 0 : RefusedStatus;
    }

    // One program per session: a later start hands over to the running one.
    const InstanceMutex instance;
    if (!instance.first()) {
        const bool forward = BringRunningInstanceForward(BringForwardWaitMs);
        std::fputs(forward ? "Zandrel: already running: its window was brought to the front\n"
                           : "Zandrel: already running (it did not answer in time)\n",
                   stderr);
        return 0;
    }

    // The track bar of the options dialog is a common control.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    Win32Program program(GetModuleHandleA(nullptr), ProgramSettingsAccess());
    if (!program.created()) {
        std::fprintf(stderr, "Zandrel: the main dialog could not be made\n");
        return 1;
    }
    program.start();
    Win32DialogWindow& window = program.window;

    ProgramRun run(command.options, program.dialog, program.parts.game, window, WriteBmp, "Zandrel");
    run.start();

    int result = 0;
    MSG message;
    while (!window.ended()) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            result = int(message.wParam);
            break;
        }
        if (got < 0) break;
        DispatchDialogMessage(window.window(), message);
    }

    std::printf("%s\n", StatisticsLine(program.dialog.cycle().state()).c_str());
    std::fflush(stdout);
    return result;
}
