// The game as the replica plays it, over recorded screens: a start screen, rounds with
// a prompt between some of them, and a results screen whose play-again control starts
// the next game. Each screen shows until the clicks that answer it arrive, judged by
// its ground truth as the replica judges them; a round left unanswered for the round
// time is passed by.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tools/sim/RecordedScreen.h"

namespace zandrel::sim {

enum class Verdict { Correct, Wrong, Partial, Miss, Continue, Again };
const char* VerdictName(Verdict v);

// What happened to the rounds of one game-type code.
struct RoundTally {
    int correct = 0;
    int wrong = 0;
    int unanswered = 0;
};

// The tallies as a table: a line for each code that had rounds, then "all". The sums
// go to `total` when it is given.
std::string TallyTable(const std::map<int32_t, RoundTally>& tallies, RoundTally* total = nullptr);

struct GameOptions {
    uint32_t seed = 1;
    int roundsPerGame = 10;
    uint32_t roundTimeMs = 8000;
};

class ReplicaGame {
public:
    // The screens are kept by reference and must outlive the game; they need a start
    // screen, at least one round and one results screen.
    ReplicaGame(const std::vector<RecordedScreen>& screens, GameOptions options);

    bool valid() const { return !sequence_.empty(); }
    const RecordedScreen& current() const { return *sequence_[index_]; }
    // Changes each time another screen shows.
    uint64_t screenSerial() const { return serial_; }

    // A click at a window point; the screen may change.
    Verdict click(Point window, uint32_t tick);
    // Time passes: a round shown for the round time is left unanswered.
    void advanceTime(uint32_t tick);

    int gamesStarted() const { return gamesStarted_; }
    // Results screens reached, with the figures they show.
    struct Result {
        int32_t score;
        int32_t tokens;
        bool panelLeft;
    };
    const std::vector<Result>& results() const { return results_; }
    int againClicks() const { return againClicks_; }
    const std::map<int32_t, RoundTally>& tallies() const { return tallies_; }
    const std::map<Verdict, int>& verdicts() const { return verdicts_; }
    // Told of every screen shown and every click, as a line of text.
    std::function<void(const std::string&)> log;
    // The screens of the rounds answered wrongly or left unanswered, in order.
    const std::vector<std::string>& missedScreens() const { return missed_; }
    // The names of the screens of the current game, in order.
    std::vector<std::string> sequenceNames() const;

private:
    void newGame();
    void advance(uint32_t tick);
    void show(size_t index, uint32_t tick);
    bool isRound() const;

    const std::vector<RecordedScreen>& screens_;
    GameOptions options_;
    std::mt19937 random_;
    std::vector<const RecordedScreen*> starts_, rounds_, prompts_, endings_;
    std::vector<const RecordedScreen*> sequence_;
    size_t index_ = 0;
    uint64_t serial_ = 0;
    uint32_t shownAt_ = 0;
    std::string typed_;
    int gamesStarted_ = 0;
    int againClicks_ = 0;
    std::vector<Result> results_;
    std::map<int32_t, RoundTally> tallies_;
    std::map<Verdict, int> verdicts_;
    std::vector<std::string> missed_;
};

}  // namespace zandrel::sim
