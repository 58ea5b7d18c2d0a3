// zandrel-live: the play cycle on the Linux desktop (X11's, or a Wayland session's
// through the portals), without a window of its own. It watches the desktop for a
// browser showing the game, reads every screen
// as the program does, and with --autoplay switches automatic play on once the game is
// found. Its text slots and statistics go to standard output. Glyphs the player taught
// the program (Glyphs.txt beside the settings file) are read beside the built-in ones,
// and with "LearnGlyphs:1" in the settings file the screens with unknown glyphs are
// kept in the Learning folder there.
//
//   zandrel-live [--autoplay] [--seconds N] [--speed 1..10] [--games N]
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "app/LiveGame.h"
#include "app/PlayCycle.h"
#include "app/ProgramGlyphs.h"
#include "platform/Clock.h"
#include "platform/MessagePump.h"
#include "platform/Random.h"
#include "platform/Timers.h"
#include "platform/sim/SimTimers.h"
#include "platform/LinuxDesktop.h"
#include "settings/SettingsLocation.h"

namespace {

using namespace zandrel;

std::atomic<bool> stopRequested{false};
void OnSignal(int) { stopRequested = true; }

// The window timers on the machine's clock; the message queue is the timers' ticks.
class TimerPump final : public platform::MessagePump {
public:
    explicit TimerPump(platform::SimTimers& timers) : timers_(timers) {}
    bool dispatchOne() override { return timers_.dispatchDue(); }

private:
    platform::SimTimers& timers_;
};

// A time stamp for the log lines: seconds of the steady clock, with tenths.
std::string Now() {
    const auto t =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    return std::to_string(t / 1000) + "." + std::to_string(t % 1000 / 100);
}

// The dialog's text slots and the hint display, as lines of text.
class ConsoleView final : public CycleView {
public:
    bool setStatusText(int32_t index, const std::string& text, bool) override {
        if (index < 0 || index > 4) return false;
        if (slots_[index] != text) {
            slots_[index] = text;
            std::printf("[%s] slot %d: %s\n", Now().c_str(), index, text.c_str());
            std::fflush(stdout);
        }
        return true;
    }
    void setAutoPlayLook(bool on) override {
        std::printf("[%s] AutoPlay %s\n", Now().c_str(), on ? "on" : "off");
        std::fflush(stdout);
    }
    void setStatus(const Status&) override {}
    void showActions(const ActionList& actions) override {
        if (actions == lastActions_) return;
        lastActions_ = actions;
        if (actions.empty()) return;
        std::printf("[%s] planned action %d\n", Now().c_str(), int(actions.front().code()));
        std::fflush(stdout);
    }
    platform::WindowHandle autoPlayButton() const override { return 0; }

private:
    std::string slots_[5];
    ActionList lastActions_;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Zandrel's play cycle on the Linux desktop, without a window of its own"};
    bool autoplay = false;
    int seconds = 0;
    int speed = 1;
    int games = 0;
    cli.add_flag("--autoplay", autoplay, "switch automatic play on once the game is found");
    cli.add_option("--seconds", seconds, "stop after this many seconds (0: until interrupted)")->check(CLI::NonNegativeNumber);
    cli.add_option("--speed", speed, "PlaySpeed, 1 (fastest) to 10")->check(CLI::Range(1, 10));
    cli.add_option("--games", games, "stop once this many games were counted (0: never)")->check(CLI::NonNegativeNumber);
    CLI11_PARSE(cli, argc, argv);

    // A Wayland session's desktop where one runs (ZANDREL_SESSION=x11 forces X11).
    const platform::LinuxDesktop opened = platform::OpenLinuxDesktop(
        platform::CurrentSessionKind(), SettingsFilePath().parent_path() / platform::ScreenCastTokenFileName);
    if (!opened.desktop) {
        std::fprintf(stderr, "zandrel-live: %s\n", opened.problem.c_str());
        return 1;
    }
    if (!opened.limitation.empty()) std::printf("zandrel-live: %s\n", opened.limitation.c_str());
    platform::SetCurrentDesktop(opened.desktop.get());
    platform::SetCurrentInput(opened.input);
    platform::SimTimers timers(platform::CurrentClock(), false);
    platform::SetCurrentTimerHost(&timers);
    TimerPump pump(timers);
    platform::SetCurrentMessagePump(&pump);
    platform::CurrentRandom().seed(uint32_t(std::time(nullptr)));
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    Settings settings;
    settings.PlaySpeed = speed;
    ConsoleView view;
    int result = 0;
    const ProgramGlyphs glyphs;
    if (!glyphs.error().empty()) std::fprintf(stderr, "zandrel-live: %s\n", glyphs.error().c_str());
    for (const std::string& note : glyphs.notes()) std::printf("%s\n", note.c_str());
    {
        LiveGame game;
        glyphs.applyTo(game);
        PlayCycle cycle(game, settings, view);
        cycle.start();
        const auto start = std::chrono::steady_clock::now();
        bool switchedOn = false;
        bool zoomWasPending = false;
        ZoomPlan logged;
        while (!stopRequested) {
            // The zoom chosen at the reset, and again when the page showed its own scale.
            const ZoomPlan plan = game.zoomPlan();
            if ((zoomWasPending && !game.zoomResetPending()) || plan.scalePercent != logged.scalePercent) {
                if (plan.oneToOne)
                    std::printf("[%s] display scale %d %%: browser zoom reset, then %d steps to %d %%\n", Now().c_str(),
                                plan.scalePercent, plan.steps < 0 ? -plan.steps : plan.steps, plan.zoomPercent);
                else if (plan.sampled())
                    std::printf("[%s] display scale %d %%: browser zoom reset, then %d steps to %d %%, the page %.4f "
                                "times enlarged and sampled\n",
                                Now().c_str(), plan.scalePercent, plan.steps < 0 ? -plan.steps : plan.steps,
                                plan.zoomPercent, plan.pageRatio);
                else
                    std::printf("[%s] display scale %d %%: no zoom level of this browser draws the game one to one\n",
                                Now().c_str(), plan.scalePercent);
                std::fflush(stdout);
                logged = plan;
            }
            zoomWasPending = game.zoomResetPending();
            if (seconds > 0 && std::chrono::steady_clock::now() - start >= std::chrono::seconds(seconds)) break;
            if (games > 0 && cycle.state().gamesPlayed >= games) break;
            if (autoplay && !switchedOn && game.hasGameArea()) {
                cycle.onAutoPlay();
                switchedOn = cycle.state().autoPlayOn;
            }
            if (!timers.dispatchDue()) {
                uint32_t inMs = 10;
                timers.nextDue(inMs);
                std::this_thread::sleep_for(std::chrono::milliseconds(std::min<uint32_t>(inMs, 10)));
            }
        }
        if (cycle.state().autoPlayOn) cycle.onAutoPlay();
        const CycleState& s = cycle.state();
        std::printf("games %d, high score %d, tokens %d\n", s.gamesPlayed, s.hiScore, s.tokensTotal);
        if (game.keeper) std::printf("%d screens with unknown glyphs kept\n", game.keeper->kept());
    }
    platform::SetCurrentMessagePump(nullptr);
    platform::SetCurrentTimerHost(nullptr);
    platform::SetCurrentInput(nullptr);
    platform::SetCurrentDesktop(nullptr);
    return result;
}
