// zandrel-test-browser.exe: a browser for the Windows program to play, and the test
// that lets it play. It shows the replica's recorded screens in a top-level window of
// class "Chrome_WidgetWin_1" with its page in a "Chrome_RenderWidgetHostHWND" child,
// judges the clicks that arrive there as the replica does (the next screen shows once
// a screen is answered), and logs every screen and click with its verdict.
//
// It starts Zandrel.exe beside itself, moves the program's dialog off the game,
// presses "AutoPlay" (BM_CLICK on control 1003 of the dialog) and lets it play the
// games asked for; then it closes the dialog and waits for the program to end. A
// low-level mouse hook sees every button press on the screen, so a press outside the
// game window is counted too.
//
//   zandrel-test-browser.exe SCREENS ZANDREL.EXE [--games N] [--rounds N] [--seed S]
//                            [--log FILE] [--screenshot FILE.bmp] [--seconds S]
//
// SCREENS is a folder of recorded screens with their pictures as BMP files. Exit code
// 0 when the games were played with no wrong answer and no press outside the game,
// rounds were answered, play-again was pressed and the program ended cleanly.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/win32/PictureGdi.h"
#include "imaging/BmpFile.h"
#include "platform/win32/Win32Desktop.h"
#include "tools/sim/ReplicaGame.h"

namespace zandrel {
namespace {

constexpr char FrameClass[] = "Chrome_WidgetWin_1";
constexpr char PageClass[] = "Chrome_RenderWidgetHostHWND";
constexpr char FrameTitle[] = "Brain game - Pogo Games";
constexpr char DialogCaption[] = "Zandrel 1.0 - Pogo version";
constexpr int AutoPlayControl = 1003;

// The page area inside a recorded browser window of the normal layout.
constexpr RECT PageArea{1, 80, 849, 680};
// The browser's place on the screen, and the dialog's beside it.
constexpr POINT FrameAt{0, 0};
constexpr POINT DialogAt{870, 20};

constexpr UINT_PTR ClockTimer = 1;    // the game's clock runs out rounds
constexpr UINT ClockMs = 100;
constexpr UINT_PTR DriverTimer = 2;   // finds the dialog, presses AutoPlay, ends the run
constexpr UINT DriverMs = 250;
constexpr int ScreenshotAfterMs = 20000;
// The program reads the last results screen before the run ends.
constexpr DWORD ResultsReadMs = 4000;

struct Options {
    std::string screens;
    std::string program;
    int games = 2;
    int rounds = 5;
    uint32_t seed = 1;
    std::string log;
    std::string screenshot;
    int seconds = 300;
};

struct Run {
    Options options;
    std::vector<sim::RecordedScreen> screens;
    sim::ReplicaGame* game = nullptr;
    std::vector<Picture> shown;  // each screen's picture at 32 bits, as GDI copies it
    HWND frame = nullptr;
    HWND page = nullptr;
    FILE* log = nullptr;
    PROCESS_INFORMATION program{};
    DWORD startedAt = 0;
    HWND dialog = nullptr;
    bool autoPlayPressed = false;
    bool screenshotTaken = false;
    bool finished = false;
    DWORD playedAt = 0;      // when the last game's results screen showed
    int pressesInside = 0;   // presses the game window's messages saw
    int hookInside = 0;      // presses the hook saw inside the game window
    int hookOutside = 0;     // and outside it
};

Run* TheRun = nullptr;

void Log(const std::string& line) {
    if (!TheRun->log) return;
    std::fprintf(TheRun->log, "%lu %s\n", GetTickCount() - TheRun->startedAt, line.c_str());
    std::fflush(TheRun->log);
}

Picture To32Bits(const Picture& from) {
    Picture out = Picture::create(from.width(), from.height(), 32);
    for (int32_t y = 0; y < from.height(); ++y)
        for (int32_t x = 0; x < from.width(); ++x) out.setPixel(x, y, from.pixel(x, y));
    return out;
}

const Picture& CurrentPicture() {
    const sim::RecordedScreen& s = TheRun->game->current();
    return TheRun->shown[size_t(&s - TheRun->screens.data())];
}

void Redraw() {
    InvalidateRect(TheRun->frame, nullptr, FALSE);
    InvalidateRect(TheRun->page, nullptr, FALSE);
}

// A press at a point of the frame window; the left button's are the game's.
void Press(POINT at, bool left) {
    ++TheRun->pressesInside;
    if (!left) return;
    const uint64_t before = TheRun->game->screenSerial();
    TheRun->game->click(Point{at.x, at.y}, GetTickCount());
    if (TheRun->game->screenSerial() != before) Redraw();
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    const bool isPage = window == TheRun->page;
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window, &ps);
            BlitPicture(dc, isPage ? -PageArea.left : 0, isPage ? -PageArea.top : 0, CurrentPicture());
            EndPaint(window, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            POINT at{short(LOWORD(l)), short(HIWORD(l))};
            if (isPage) at = POINT{at.x + PageArea.left, at.y + PageArea.top};
            Press(at, message == WM_LBUTTONDOWN);
            return 0;
        }
        case WM_MOUSEACTIVATE:
            return MA_ACTIVATE;
        case WM_DESTROY:
            if (!isPage) PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, w, l);
    }
}

LRESULT CALLBACK MouseHook(int code, WPARAM w, LPARAM l) {
    if (code == HC_ACTION && (w == WM_LBUTTONDOWN || w == WM_RBUTTONDOWN || w == WM_MBUTTONDOWN)) {
        const POINT at = reinterpret_cast<const MSLLHOOKSTRUCT*>(l)->pt;
        RECT r{};
        GetWindowRect(TheRun->frame, &r);
        if (PtInRect(&r, at)) {
            ++TheRun->hookInside;
        } else {
            ++TheRun->hookOutside;
            Log("press outside the game window at " + std::to_string(at.x) + "," + std::to_string(at.y));
        }
    }
    return CallNextHookEx(nullptr, code, w, l);
}

bool StartProgram() {
    std::string line = "\"" + TheRun->options.program + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    return CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                          &TheRun->program) != 0;
}

void TakeScreenshot() {
    TheRun->screenshotTaken = true;
    if (TheRun->options.screenshot.empty()) return;
    platform::Win32Desktop desktop;
    const Rect screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const Picture shot = desktop.captureArea(desktop.desktopWindow(), screen);
    if (!shot || !SaveBitmapFile(shot, TheRun->options.screenshot.c_str()))
        std::fprintf(stderr, "zandrel-test-browser: the screenshot was not written\n");
}

// Finds the program's dialog, moves it beside the game and presses AutoPlay once the
// program had time to find the game; ends the run when the games are played or the
// time is up.
void Drive() {
    Run& run = *TheRun;
    const DWORD elapsed = GetTickCount() - run.startedAt;
    if (!run.dialog) {
        run.dialog = FindWindowA(nullptr, DialogCaption);
        if (run.dialog) {
            SetWindowPos(run.dialog, nullptr, DialogAt.x, DialogAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            Log("the program's dialog is up");
        }
    } else if (!run.autoPlayPressed && elapsed > 5000) {
        HWND button = GetDlgItem(run.dialog, AutoPlayControl);
        if (button) {
            SendMessageA(button, BM_CLICK, 0, 0);
            run.autoPlayPressed = true;
            Log("AutoPlay pressed");
        }
    }
    if (!run.screenshotTaken && run.autoPlayPressed && elapsed > ScreenshotAfterMs) TakeScreenshot();
    if (!run.playedAt && int(run.game->results().size()) >= run.options.games) run.playedAt = elapsed;
    const bool played = run.playedAt && elapsed - run.playedAt >= ResultsReadMs;
    const bool late = elapsed > DWORD(run.options.seconds) * 1000;
    const bool gone = WaitForSingleObject(run.program.hProcess, 0) == WAIT_OBJECT_0;
    if (played || late || gone) {
        if (!played) Log(late ? "out of time" : "the program ended by itself");
        run.finished = played;
        DestroyWindow(run.frame);
    }
}

bool ParseOptions(int argc, char** argv, Options& o) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--games") o.games = std::atoi(value().c_str());
        else if (a == "--rounds") o.rounds = std::atoi(value().c_str());
        else if (a == "--seed") o.seed = uint32_t(std::strtoul(value().c_str(), nullptr, 10));
        else if (a == "--log") o.log = value();
        else if (a == "--screenshot") o.screenshot = value();
        else if (a == "--seconds") o.seconds = std::atoi(value().c_str());
        else positional.push_back(a);
    }
    if (positional.size() != 2 || o.games < 1 || o.rounds < 1 || o.seconds < 1) return false;
    o.screens = positional[0];
    o.program = positional[1];
    return true;
}

int Main(int argc, char** argv) {
    Run run;
    TheRun = &run;
    if (!ParseOptions(argc, argv, run.options)) {
        std::fprintf(stderr,
                     "usage: zandrel-test-browser.exe SCREENS ZANDREL.EXE [--games N] [--rounds N] [--seed S] "
                     "[--log FILE] [--screenshot FILE.bmp] [--seconds S]\n");
        return 2;
    }
    std::string error;
    run.screens = sim::LoadRecordedScreens(run.options.screens, "normal", error);
    if (!error.empty()) {
        std::fprintf(stderr, "zandrel-test-browser: %s\n", error.c_str());
        return 2;
    }
    for (const sim::RecordedScreen& s : run.screens) run.shown.push_back(To32Bits(s.picture));
    sim::ReplicaGame game(run.screens, sim::GameOptions{run.options.seed, run.options.rounds, 8000});
    if (!game.valid()) {
        std::fprintf(stderr, "zandrel-test-browser: the screens lack a start, a round or a results screen\n");
        return 2;
    }
    run.game = &game;
    if (!run.options.log.empty()) run.log = std::fopen(run.options.log.c_str(), "w");
    run.startedAt = GetTickCount();
    game.log = [](const std::string& line) { Log(line); };

    WNDCLASSA frameClass{};
    frameClass.lpfnWndProc = FrameProc;
    frameClass.hInstance = GetModuleHandleA(nullptr);
    frameClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    frameClass.lpszClassName = FrameClass;
    WNDCLASSA pageClass = frameClass;
    pageClass.lpszClassName = PageClass;
    RegisterClassA(&frameClass);
    RegisterClassA(&pageClass);
    const Picture& first = CurrentPicture();
    run.frame = CreateWindowExA(0, FrameClass, FrameTitle, WS_POPUP | WS_VISIBLE, FrameAt.x, FrameAt.y, first.width(),
                                first.height(), nullptr, nullptr, frameClass.hInstance, nullptr);
    run.page = CreateWindowExA(0, PageClass, "Chrome Legacy Window", WS_CHILD | WS_VISIBLE, PageArea.left, PageArea.top,
                               PageArea.right - PageArea.left, PageArea.bottom - PageArea.top, run.frame, nullptr,
                               frameClass.hInstance, nullptr);
    if (!run.frame || !run.page) {
        std::fprintf(stderr, "zandrel-test-browser: no window\n");
        return 2;
    }
    SetForegroundWindow(run.frame);
    HHOOK hook = SetWindowsHookExA(WH_MOUSE_LL, MouseHook, GetModuleHandleA(nullptr), 0);
    if (!StartProgram()) {
        std::fprintf(stderr, "zandrel-test-browser: cannot start %s\n", run.options.program.c_str());
        return 2;
    }
    SetTimer(run.frame, ClockTimer, ClockMs, [](HWND, UINT, UINT_PTR, DWORD) {
        const uint64_t before = TheRun->game->screenSerial();
        TheRun->game->advanceTime(GetTickCount());
        if (TheRun->game->screenSerial() != before) Redraw();
    });
    SetTimer(run.frame, DriverTimer, DriverMs, [](HWND, UINT, UINT_PTR, DWORD) { Drive(); });

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (hook) UnhookWindowsHookEx(hook);

    // The program's close sequence, as the dialog's close box starts it.
    DWORD programExit = STILL_ACTIVE;
    if (run.dialog && IsWindow(run.dialog)) PostMessageA(run.dialog, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(run.program.hProcess, 20000) == WAIT_OBJECT_0)
        GetExitCodeProcess(run.program.hProcess, &programExit);
    else
        TerminateProcess(run.program.hProcess, 1);

    sim::RoundTally all;
    std::fputs(sim::TallyTable(game.tallies(), &all).c_str(), stdout);
    const int correct = all.correct, wrong = all.wrong;
    std::printf("games: %d played to the results screen, play-again pressed %d times\n", int(game.results().size()),
                game.againClicks());
    // What the program's statistics must say: games counted from the results panels it
    // sees whole, the best score and the tokens of every results screen.
    int counted = 0, best = 0, tokens = 0;
    for (const sim::ReplicaGame::Result& r : game.results()) {
        counted += r.panelLeft ? 0 : 1;
        best = std::max(best, int(r.score));
        tokens += r.tokens;
    }
    std::printf("expected: games %d, high score %d, tokens %d\n", counted, best, tokens);
    std::printf("presses: %d in the game window (%d seen by the hook), %d outside\n", run.pressesInside,
                run.hookInside, run.hookOutside);
    std::printf("the program ended with code %lu\n", programExit);
    if (run.log) std::fclose(run.log);

    // The hook must have seen the presses the window saw, or its count outside proves
    // nothing.
    const bool ok = run.finished && wrong == 0 && correct > 0 && run.hookOutside == 0 &&
                    run.hookInside >= run.pressesInside &&
                    game.againClicks() >= run.options.games - 1 && programExit == 0 && run.autoPlayPressed;
    std::printf("%s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace zandrel

int main(int argc, char** argv) { return zandrel::Main(argc, argv); }
