#include "play/ScalesSolver.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <tuple>
#include <vector>

namespace zandrel {

namespace {

// A homogeneous relation a . w > 0 (strict) or a . w >= 0 over the weights w.
struct Relation {
    std::vector<int64_t> a;
    bool strict = false;
    friend bool operator<(const Relation& x, const Relation& y) { return std::tie(x.a, x.strict) < std::tie(y.a, y.strict); }
};

// Far more relations than a few scales and candidates can produce: beyond it the
// elimination gives up and the weights count as undecided.
constexpr size_t MaxRelations = 20000;
// Coefficients stay small for real puzzles; past this the arithmetic could overflow.
constexpr int64_t MaxCoefficient = int64_t(1) << 40;

void Normalise(Relation& r) {
    int64_t g = 0;
    for (int64_t v : r.a) g = std::gcd(g, v < 0 ? -v : v);
    if (g > 1)
        for (int64_t& v : r.a) v /= g;
}

// Whether positive weights satisfy all relations: each variable is eliminated by
// combining every relation where it has a positive coefficient with every one where
// it has a negative one. With only zero coefficients left, 0 > 0 is the contradiction.
// Nothing when the elimination grows past its bounds.
std::optional<bool> Feasible(std::vector<Relation> relations, size_t variables) {
    for (size_t v = 0; v < variables; ++v) {
        std::vector<Relation> pos, neg, next;
        for (Relation& r : relations) {
            if (r.a[v] > 0) pos.push_back(std::move(r));
            else if (r.a[v] < 0) neg.push_back(std::move(r));
            else next.push_back(std::move(r));
        }
        if (pos.size() * neg.size() + next.size() > MaxRelations) return std::nullopt;
        for (const Relation& p : pos)
            for (const Relation& q : neg) {
                Relation c;
                c.a.resize(variables);
                const int64_t fp = -q.a[v], fq = p.a[v];
                for (size_t k = 0; k < variables; ++k) {
                    c.a[k] = p.a[k] * fp + q.a[k] * fq;
                    if (c.a[k] > MaxCoefficient || c.a[k] < -MaxCoefficient) return std::nullopt;
                }
                c.strict = p.strict || q.strict;
                Normalise(c);
                next.push_back(std::move(c));
            }
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end(),
                               [](const Relation& x, const Relation& y) { return x.a == y.a && x.strict == y.strict; }),
                   next.end());
        relations = std::move(next);
    }
    for (const Relation& r : relations)
        if (r.strict) return false;  // 0 > 0
    return true;
}

// One relation per fully read scale, plus w_i > 0 for every candidate.
std::vector<Relation> RelationsOf(const ScalesItems& items, size_t candidates) {
    std::vector<Relation> relations;
    for (size_t i = 0; i < candidates; ++i) {
        Relation positive;
        positive.a.assign(candidates, 0);
        positive.a[i] = 1;
        positive.strict = true;
        relations.push_back(positive);
    }

    // scale -> (side, slot) -> candidates matched there
    std::map<int32_t, std::map<std::pair<int32_t, int32_t>, std::set<int32_t>>> slots;
    std::map<int32_t, const ScalesItem*> scaleInfo;
    for (const ScalesItem& item : items) {
        if (item.scaleIndex < 0 || item.panSide < 0 || item.panSide > 1 || item.candidateIndex < 0 ||
            size_t(item.candidateIndex) >= candidates)
            continue;
        slots[item.scaleIndex][{item.panSide, item.slotIndex}].insert(item.candidateIndex);
        scaleInfo[item.scaleIndex] = &item;
    }
    for (const auto& [scale, matched] : slots) {
        const ScalesItem& info = *scaleInfo[scale];
        if (info.tilt == ScaleTilt::Unknown) continue;
        std::array<int32_t, 2> read{0, 0};
        bool clear = true;
        Relation r;
        r.a.assign(candidates, 0);
        for (const auto& [place, who] : matched) {
            if (who.size() != 1) clear = false;  // two candidates match one item
            ++read[size_t(place.first)];
            const int32_t c = *who.begin();
            r.a[size_t(c)] += place.first == 0 ? 1 : -1;
        }
        // An item on a pan that no candidate matched leaves the pan's weight unknown.
        if (!clear || read != info.panItems) continue;
        if (info.tilt == ScaleTilt::Balanced) {
            Relation lhs = r, rhs = r;
            for (int64_t& v : rhs.a) v = -v;
            relations.push_back(lhs);
            relations.push_back(rhs);
        } else {
            if (info.tilt == ScaleTilt::RightLower)
                for (int64_t& v : r.a) v = -v;
            r.strict = true;  // the lower pan is the heavier
            relations.push_back(r);
        }
    }
    return relations;
}

// How many candidates the row showed, as the observations record it.
size_t CandidateCount(const ScalesItems& items) {
    size_t candidates = 0;
    for (const ScalesItem& item : items) candidates = std::max(candidates, size_t(std::max(0, item.candidateCount)));
    return candidates;
}

}  // namespace

ScalesVerdict solveScales(const ScalesItems& items) {
    ScalesVerdict verdict;
    const size_t candidates = CandidateCount(items);
    if (candidates == 0 || candidates > 64) return verdict;
    const std::vector<Relation> relations = RelationsOf(items, candidates);
    const std::optional<bool> feasible = Feasible(relations, candidates);
    if (!feasible) return verdict;
    verdict.consistent = *feasible;
    if (!verdict.consistent) return verdict;
    for (size_t c = 0; c < candidates; ++c) {
        bool heaviest = true;
        for (size_t d = 0; d < candidates && heaviest; ++d) {
            if (d == c) continue;
            // Could d weigh at least as much as c?
            std::vector<Relation> withRival = relations;
            Relation rival;
            rival.a.assign(candidates, 0);
            rival.a[d] = 1;
            rival.a[c] = -1;
            withRival.push_back(rival);
            const std::optional<bool> possible = Feasible(std::move(withRival), candidates);
            heaviest = possible && !*possible;
        }
        if (heaviest) {
            verdict.heaviest = int32_t(c);
            break;
        }
    }
    return verdict;
}

Point chooseScalesAnswer(const ScalesItems& items) {
    // The game asks among several candidates: a row that shows one has the others
    // hidden (another window over it), and one of those may be the heaviest.
    if (CandidateCount(items) < size_t(MinCandidates)) return Point{-1, -1};
    const ScalesVerdict verdict = solveScales(items);
    if (verdict.consistent && verdict.heaviest)
        for (const ScalesItem& item : items)
            if (item.candidateIndex == *verdict.heaviest) return Point{item.clickX, item.clickY};
    return Point{-1, -1};
}

}  // namespace zandrel
