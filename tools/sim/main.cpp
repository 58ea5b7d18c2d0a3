// zandrel-sim: plays whole games of the replica's recorded screens through the play
// cycle on the simulated desktop, headless on its virtual clock, and prints what
// happened: games, rounds per game-type code answered correctly, wrongly or not at
// all, and the clicks that landed outside the game window (there should be none).
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <string>

#include <memory>

#include "support/SourcePaths.h"
#include "tools/sim/CycleHarness.h"
#include "tools/sim/FrameRecorder.h"

namespace zandrel::sim {
namespace {

// Parses the options, loads the screens, builds the harness and plays until enough results screens
// were reached or the time budget ran out, then prints a report. Returns 1 when setup fails, 0
// when all games finished with no click outside the browser, and 2 otherwise.
int Run(int argc, char** argv) {
    CLI::App app{"Plays games of recorded replica screens through the play cycle on the simulated desktop"};
    int games = 3;
    uint32_t seed = 1;
    int rounds = 10;
    uint32_t roundTimeMs = 8000;
    int32_t speed = 1;
    uint32_t plannerDelayMs = 0;
    std::string fixtures = zandrel::testing::FixturesDir();
    bool listMissed = false;
    bool trace = false;
    std::string framesFolder;
    int maxFrames = 400;
    app.add_option("--games", games, "games to play")->check(CLI::Range(1, 100000));
    app.add_option("--seed", seed, "seed of the game sequences and of the click points");
    app.add_option("--rounds", rounds, "rounds per game")->check(CLI::Range(1, 1000));
    app.add_option("--round-time", roundTimeMs, "ms a round waits for its answer");
    app.add_option("--speed", speed, "PlaySpeed, 1 (fastest) to 10")->check(CLI::Range(1, 10));
    app.add_option("--planner-delay", plannerDelayMs, "ms the planner's worker takes (0: at once)");
    app.add_option("--fixtures", fixtures, "folder of recorded screens with index.tsv");
    app.add_flag("--missed", listMissed, "list the screens of the rounds answered wrongly or not at all");
    app.add_option("--frames", framesFolder, "write the hint display as the player sees it, every 500 ms, as PNG files here");
    app.add_option("--max-frames", maxFrames, "at most this many frames")->check(CLI::Range(1, 1000000));
    app.add_flag("--trace", trace, "print every screen shown and every click with its verdict");
    CLI11_PARSE(app, argc, argv);

    std::string error;
    // Only screens of the "normal" layout are loaded. A failure shows as a non-empty error, not as
    // the vector's size.
    const std::vector<RecordedScreen> screens = LoadRecordedScreens(fixtures, "normal", error);
    if (!error.empty()) {
        std::fprintf(stderr, "zandrel-sim: %s\n", error.c_str());
        return 1;
    }
    HarnessOptions options;
    options.game = GameOptions{seed, rounds, roundTimeMs};
    options.settings.PlaySpeed = speed;
    // Never stopping and always playing again keep the cycle going from one game into the next, so
    // it can reach the asked number of games.
    options.settings.PlayTime = PlayTimeNeverStop;
    options.settings.AlwaysPlayAgain = true;
    options.plannerDelayMs = plannerDelayMs;
    CycleHarness h(screens, options);
    // The game builds no sequence unless the screens include a start, a round and a results
    // screen.
    if (!h.game.valid()) {
        std::fprintf(stderr, "zandrel-sim: the fixtures lack a start, a round or a results screen\n");
        return 1;
    }

    std::unique_ptr<FrameRecorder> frames;
    // The recorder exists only when --frames names a folder; its written count and first error are
    // reported at the end.
    if (!framesFolder.empty()) frames = std::make_unique<FrameRecorder>(h.desktop, h.display, framesFolder, maxFrames);
    if (trace) h.game.log = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    const auto wallStart = std::chrono::steady_clock::now();
    h.start();
    // The play cycle must find the game area before auto play is pressed.
    if (!h.runUntil([&] { return h.live.hasGameArea(); }, 10000)) {
        std::fprintf(stderr, "zandrel-sim: the game area was not found (state: %s)\n", h.view.slots[0].c_str());
        return 1;
    }
    h.pressAutoPlay();
    // The budget allows rounds plus four screens per game, each given the round time plus 10000.
    // For example, 3 games of 10 rounds at 8000 ms give 3 x 14 x 18000 = 756000. The product is
    // taken in 64 bits because 100000 games of 1000 rounds would pass 32 bits.
    const uint64_t limit = uint64_t(games) * (uint64_t(rounds) + 4) * (roundTimeMs + 10000);
    const bool finished = h.runUntil([&] { return int(h.game.results().size()) >= games; }, limit, 200);
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    // Results screens reached by the game and games counted by the play cycle are printed side by
    // side, so any difference shows.
    std::printf("games: %d played to the results screen, %d counted by the program (%s)\n",
                int(h.game.results().size()), h.cycle.state().gamesPlayed, finished ? "all" : "stopped early");
    std::printf("high score: %d, tokens: %d\n", h.cycle.state().hiScore, h.cycle.state().tokensTotal);
    std::fputs(TallyTable(h.game.tallies()).c_str(), stdout);
    if (listMissed)
        for (const std::string& name : h.game.missedScreens()) std::printf("missed: %s\n", name.c_str());
    std::printf("clicks: %d inside the game window, %d outside\n", h.browser.clicksInside(), h.browser.clicksOutside());
    if (frames) {
        if (!frames->error().empty()) std::fprintf(stderr, "zandrel-sim: %s\n", frames->error().c_str());
        std::printf("frames: %d written to %s\n", frames->written(), framesFolder.c_str());
    }
    // Play time is the virtual time the desktop slept. The games-per-second figure uses wall time
    // and falls back to 0 when no wall time passed.
    const double virtualSeconds = double(h.desktop.sleptMilliseconds()) / 1000.0;
    std::printf("time: %.1f s of play in %.2f s (%.1f games a second)\n", virtualSeconds, wallSeconds,
                wallSeconds > 0 ? double(h.game.results().size()) / wallSeconds : 0.0);
    return finished && h.browser.clicksOutside() == 0 ? 0 : 2;
}

}  // namespace
}  // namespace zandrel::sim

int main(int argc, char** argv) { return zandrel::sim::Run(argc, argv); }
