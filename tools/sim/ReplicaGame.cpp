/*
 * Runs the replica game over recorded screens. The constructor sorts screens by code into start,
 * round, prompt and results pools, then builds a game with newGame: a random sequence of one
 * start, roundsPerGame rounds with occasional prompts, and one results screen. click judges a
 * press against the current screen's targets and moves on through advance and show, while
 * advanceTime passes by rounds whose time ran out. Each change of screen bumps the serial;
 * tallies, verdicts, results and missed names accumulate across games.
 */
#include "tools/sim/ReplicaGame.h"

#include <cstdio>

namespace zandrel::sim {

namespace {

bool IsRoundCode(int32_t code) { return (code >= 2 && code <= 9) || code == 11; }
bool IsPromptCode(int32_t code) { return code == 10 || code == 13 || code == 14; }
// Rounds whose answer is typed digit by digit.
bool IsTypedCode(int32_t code) { return code == 8 || code == 9; }

}  // namespace

const char* VerdictName(Verdict v) {
    switch (v) {
        case Verdict::Correct: return "correct";
        case Verdict::Wrong: return "wrong";
        case Verdict::Partial: return "partial";
        case Verdict::Miss: return "miss";
        case Verdict::Continue: return "continue";
        case Verdict::Again: return "again";
    }
    return "?";
}

std::string TallyTable(const std::map<int32_t, RoundTally>& tallies, RoundTally* total) {
    char line[96];
    std::snprintf(line, sizeof line, "%-6s %8s %8s %11s\n", "code", "correct", "wrong", "unanswered");
    std::string out = line;
    RoundTally all;
    for (const auto& [code, t] : tallies) {
        // click creates a zero entry for the code of every screen where a target was hit, continue
        // and again included, so empty rows are skipped here.
        if (t.correct + t.wrong + t.unanswered == 0) continue;
        std::snprintf(line, sizeof line, "%-6d %8d %8d %11d\n", int(code), t.correct, t.wrong, t.unanswered);
        out += line;
        all.correct += t.correct;
        all.wrong += t.wrong;
        all.unanswered += t.unanswered;
    }
    std::snprintf(line, sizeof line, "%-6s %8d %8d %11d\n", "all", all.correct, all.wrong, all.unanswered);
    out += line;
    if (total) *total = all;
    return out;
}

ReplicaGame::ReplicaGame(const std::vector<RecordedScreen>& screens, GameOptions options)
    : screens_(screens), options_(options), random_(options.seed) {
    for (const RecordedScreen& s : screens_) {
        if (s.code == 1) starts_.push_back(&s);
        else if (IsRoundCode(s.code)) rounds_.push_back(&s);
        else if (IsPromptCode(s.code)) prompts_.push_back(&s);
        else if (s.code == 12) endings_.push_back(&s);
    }
    // pick draws from 0 to size - 1, so each pool it uses must hold a screen; without them no game
    // is built and valid() stays false.
    if (starts_.empty() || rounds_.empty() || endings_.empty()) return;
    newGame();
}

void ReplicaGame::newGame() {
    auto pick = [&](const std::vector<const RecordedScreen*>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random_)];
    };
    sequence_.clear();
    sequence_.push_back(pick(starts_));
    const RecordedScreen* previous = nullptr;
    for (int k = 0; k < options_.roundsPerGame; ++k) {
        // A prompt now and then between two rounds, as the game shows them.
        if (k > 0 && !prompts_.empty() && std::uniform_int_distribution<int>(0, 4)(random_) < 2)
            sequence_.push_back(pick(prompts_));
        // The same puzzle twice in a row is one the game never shows.
        const RecordedScreen* round = pick(rounds_);
        // With a single round screen every try gives the same one, so it repeats after the
        // hundredth try.
        for (int tries = 0; tries < 100 && round == previous; ++tries) round = pick(rounds_);
        sequence_.push_back(round);
        previous = round;
    }
    sequence_.push_back(pick(endings_));
    ++gamesStarted_;
    index_ = 0;
    typed_.clear();
    // Bumping the serial makes a viewer redraw for the new start screen. shownAt_ is left
    // unchanged here; click sets it after a play-again.
    ++serial_;
}

std::vector<std::string> ReplicaGame::sequenceNames() const {
    std::vector<std::string> out;
    for (const RecordedScreen* s : sequence_) out.push_back(s->name);
    return out;
}

bool ReplicaGame::isRound() const { return valid() && IsRoundCode(current().code); }

void ReplicaGame::show(size_t index, uint32_t tick) {
    index_ = index;
    typed_.clear();
    shownAt_ = tick;
    ++serial_;
    if (log) log(std::to_string(tick) + " shows " + current().name);
    // A results screen is recorded when it shows, so results() counts the games that reached their
    // end.
    if (current().code == 12) results_.push_back(Result{current().score, current().tokens, current().panelLeft});
}

void ReplicaGame::advance(uint32_t tick) {
    // On the last screen, the results, nothing happens; it stays until its play-again target
    // starts a new game.
    if (index_ + 1 < sequence_.size()) show(index_ + 1, tick);
}

Verdict ReplicaGame::click(Point window, uint32_t tick) {
    Verdict verdict = Verdict::Miss;
    if (!valid()) return verdict;
    const RecordedScreen& screen = current();
    const ScreenTarget* target = nullptr;
    for (const ScreenTarget& t : screen.targets)
        if (t.rect.contains(window)) {
            target = &t;
            break;
        }
    if (target) {
        const std::string& v = target->value;
        RoundTally& tally = tallies_[screen.code];
        if (v == "again") {
            verdict = Verdict::Again;
            ++againClicks_;
            newGame();
            shownAt_ = tick;
        } else if (v == "continue") {
            verdict = Verdict::Continue;
            advance(tick);
        } else if (IsTypedCode(screen.code)) {
            typed_ += v;
            // Example with expected "42": "4" is a prefix, so the verdict is Partial and the round
            // stays; "2" then makes "42", which is Correct; "43" would be Wrong. Only Correct and
            // Wrong are tallied and move on.
            if (screen.expected.compare(0, typed_.size(), typed_) == 0) {
                verdict = typed_.size() == screen.expected.size() ? Verdict::Correct : Verdict::Partial;
            } else {
                verdict = Verdict::Wrong;
            }
            if (verdict == Verdict::Correct) ++tally.correct;
            if (verdict == Verdict::Wrong) {
                ++tally.wrong;
                missed_.push_back(screen.name + " (wrong)");
            }
            if (verdict != Verdict::Partial) advance(tick);
        } else {
            // Any other screen, prompts included, is judged on one click against its expected
            // value and always advances.
            verdict = v == screen.expected ? Verdict::Correct : Verdict::Wrong;
            ++(verdict == Verdict::Correct ? tally.correct : tally.wrong);
            if (verdict == Verdict::Wrong) missed_.push_back(screen.name + " (wrong)");
            advance(tick);
        }
    }
    ++verdicts_[verdict];
    if (log)
        log(std::to_string(tick) + " click " + std::to_string(window.x) + "," + std::to_string(window.y) + " on " +
            screen.name + ": " + VerdictName(verdict) + (target ? " (" + target->name + ")" : ""));
    return verdict;
}

void ReplicaGame::advanceTime(uint32_t tick) {
    // The unsigned difference stays right across the tick counter's wrap: a screen shown at
    // 4294967000 and ticked at 200 gives 496 ms.
    if (!isRound() || uint32_t(tick - shownAt_) < options_.roundTimeMs) return;
    ++tallies_[current().code].unanswered;
    missed_.push_back(current().name + " (unanswered)");
    if (log) log(std::to_string(tick) + " unanswered " + current().name);
    advance(tick);
}

}  // namespace zandrel::sim
