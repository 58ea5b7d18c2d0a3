// Zandrel.exe: the program on Windows. The main dialog from its resource template over
// the Win32 backend: it finds the browser showing the game, shows the hint and plays
// at the player's pace.
//
//   Zandrel.exe [--autoplay] [--games N] [--quit-after SECONDS] [--screenshot FILE.bmp]
//
// --autoplay switches automatic play on once the game is found; --games and
// --quit-after end the program; --screenshot saves a BMP picture of the window as the
// screen shows it as the program ends.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/LiveGame.h"
#include "app/MainDialog.h"
#include "app/win32/CommandLine.h"
#include "app/win32/Win32DialogWindow.h"
#include "app/win32/Win32Program.h"
#include "app/win32/Win32Timers.h"
#include "imaging/BmpFile.h"
#include "platform/Clock.h"
#include "platform/win32/Win32Desktop.h"
#include "ui/UiArt.h"

using namespace zandrel;

namespace {

// The arguments after the program's name as UTF-8: the narrow argv is in the ANSI
// code page, which cannot name every file.
std::vector<std::string> Utf8Arguments() {
    std::vector<std::string> out;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return out;
    for (int i = 1; i < count; ++i) {
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(size_t(bytes > 0 ? bytes : 1), '\0');
        if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), bytes, nullptr, nullptr);
        arg.resize(arg.size() - 1);  // the terminating NUL
        out.push_back(std::move(arg));
    }
    LocalFree(wide);
    return out;
}

// The window as the screen shows it, read back from the screen through the desktop:
// what the player sees, frame and menu bar included.
bool SaveWindowAsShown(platform::Desktop& desktop, const Win32DialogWindow& window, const std::string& file) {
    const Picture shown = CaptureWindowAsShown(desktop, window.handle());
    return shown && SaveBitmapFile(shown, file.c_str());
}

// What the command line asks beyond the dialog: switching automatic play on once the
// game is found, and ending after a time or a number of games. A timer of the dialog's
// window looks every 50 ms.
class ProgramRun final : public platform::TimerSink {
public:
    static constexpr platform::TimerId Timer = 1;
    static constexpr uint32_t IntervalMs = 50;

    ProgramRun(const ProgramOptions& options, MainDialog& dialog, LiveGame& game, platform::Desktop& desktop,
               const Win32DialogWindow& window)
        : options_(options), dialog_(dialog), game_(game), desktop_(desktop), window_(window),
          start_(platform::CurrentClock().tickCount()) {}

    void onTimer(platform::TimerId) override {
        if (ending_) return;
        if (options_.autoplay && !switchedOn_ && game_.hasGameArea()) {
            dialog_.cycle().onAutoPlay();
            switchedOn_ = dialog_.cycle().state().autoPlayOn;
        }
        const uint32_t elapsed = platform::CurrentClock().tickCount() - start_;
        const bool timeUp = options_.quitAfter > 0 && double(elapsed) >= options_.quitAfter * 1000;
        const bool gamesDone = options_.games > 0 && dialog_.cycle().state().gamesPlayed >= options_.games;
        if (!timeUp && !gamesDone) return;
        ending_ = true;
        if (!options_.screenshot.empty() && !SaveWindowAsShown(desktop_, window_, options_.screenshot))
            std::fprintf(stderr, "Zandrel: cannot write %s\n", options_.screenshot.c_str());
        dialog_.close();
    }

private:
    const ProgramOptions& options_;
    MainDialog& dialog_;
    LiveGame& game_;
    platform::Desktop& desktop_;
    const Win32DialogWindow& window_;
    uint32_t start_;
    bool switchedOn_ = false;
    bool ending_ = false;
};

}  // namespace

int main() {
    const std::vector<std::string> arguments = Utf8Arguments();
    const ParsedCommandLine command = ParseCommandLine(arguments);
    if (!command.ok || command.options.help) {
        if (!command.ok) std::fprintf(stderr, "Zandrel: %s\n", command.error.c_str());
        std::fputs(CommandLineUsage(), command.ok ? stdout : stderr);
        return command.ok ? 0 : 2;
    }
    const ProgramOptions& options = command.options;

    // The track bar of the options dialog is a common control.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const HINSTANCE module = GetModuleHandleA(nullptr);

    Win32Program program(module, ProgramSettingsAccess());
    if (!program.created()) {
        std::fprintf(stderr, "Zandrel: the main dialog could not be made\n");
        return 1;
    }
    program.start();
    Win32DialogWindow& window = program.window;
    MainDialog& dialog = program.dialog;
    Win32Timers& timers = program.timers;

    ProgramRun run(options, dialog, program.parts.game, program.desktop, window);
    timers.setTimer(run, ProgramRun::Timer, ProgramRun::IntervalMs);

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
    timers.killTimer(run, ProgramRun::Timer);

    const CycleState& s = dialog.cycle().state();
    std::printf("games %d, high score %d, tokens %d\n", s.gamesPlayed, s.hiScore, s.tokensTotal);
    std::fflush(stdout);
    return result;
}
