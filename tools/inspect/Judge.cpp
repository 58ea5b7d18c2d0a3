#include <cstdlib>

#include "tools/inspect/Judge.h"

#include <algorithm>
#include <string>

#include "game/Screen.h"

namespace zandrel::inspect {

namespace {

bool Inside(Point p, const json& rect) {
    return p.x >= rect[0].get<int32_t>() && p.y >= rect[1].get<int32_t>() && p.x <= rect[2].get<int32_t>() &&
           p.y <= rect[3].get<int32_t>();
}

const json* TargetOf(const json& truth, const std::string& value) {
    for (const json& t : truth["targets"])
        if (t.value("value", "") == value) return &t;
    return nullptr;
}

json Verdict(bool correct, const std::string& why) { return json{{"verdict", correct ? "correct" : "wrong"}, {"why", why}}; }

// Nothing clicked and nothing pressed: the round runs out, or the screen stays.
json Unanswered(const std::string& why) { return json{{"verdict", "unanswered"}, {"why", why}}; }

bool DoesNothing(const Reading& reading) {
    if (reading.actions.empty()) return true;
    if (reading.actions != ActionList{Action::ClickAnswer()}) return false;
    return std::none_of(reading.solution.begin(), reading.solution.end(), [](Point p) { return p.x > -1 && p.y > -1; });
}

// Whether the ground truth says some drawn element went past what the readers accept.
bool PastTolerance(const json& truth) {
    return truth.contains("pastTolerance") && truth["pastTolerance"].is_array() && !truth["pastTolerance"].empty();
}

}  // namespace

Seen SeenBy(const Replay& replay) {
    return Seen{replay.screen(), replay.locator().origin(), replay.locator().mapping(), replay.regions()};
}

json Judge(const Reading& reading, const Seen& seen, const json& truth) {
    json verdict = JudgeAnswer(reading, seen, truth);
    verdict["tolerance"] = PastTolerance(truth) ? "past" : "within";
    return verdict;
}

json JudgeAnswer(const Reading& reading, const Seen& seen, const json& truth) {
    const int32_t code = truth.value("code", 0);
    const Screen truthScreen = Screen(code);
    const bool playsNothing =
        truth["targets"].empty() || code < 1 || IsUnplayedRound(truthScreen) || truthScreen == Screen::RecognisedOnly;
    const int32_t recognised = CodeOf(seen.screen);
    // Nothing done is right only on a screen the program recognised and does not play.
    if (DoesNothing(reading) && (!playsNothing || recognised != code))
        return Unanswered(recognised != code ? "recognised code " + std::to_string(recognised) + ", shown " +
                                                   std::to_string(code) + "; nothing clicked or pressed"
                                             : "nothing clicked or pressed");
    if (recognised != code)
        return Verdict(false, "recognised code " + std::to_string(recognised) + ", shown " + std::to_string(code));
    const PageMapping& mapping = seen.mapping;
    const Point origin = mapping.windowPoint(seen.origin);
    const Point shown{truth["origin"]["window"][0].get<int32_t>(), truth["origin"]["window"][1].get<int32_t>()};
    // On a page drawn enlarged the replica's origin is its page pixel's place rounded,
    // the program's the first window pixel showing it.
    const int32_t slack = mapping.oneToOne() ? 0 : 1;
    if (std::abs(origin.x - shown.x) > slack || std::abs(origin.y - shown.y) > slack)
        return Verdict(false, "origin differs from the replica's");
    // "expected" is optional: a screen between rounds has no answer.
    const std::string expected =
        truth.contains("expected") && truth["expected"].is_string() ? truth["expected"].get<std::string>() : "";

    if (AnswersWithClicks(truthScreen) || truthScreen == Screen::Scales) {
        // The solution points click every key of the answer (or the one item), in order;
        // an answer longer than the points the program has cannot be entered whole, and
        // a part of it is a wrong answer.
        const size_t clicks = expected.size();
        if (reading.actions != ActionList{Action::ClickAnswer()}) return Verdict(false, "no solution to click");
        if (clicks > reading.solution.size())
            return Verdict(false, "clicks part of the " + std::to_string(clicks) + "-key answer " + expected);
        for (size_t i = 0; i < reading.solution.size(); ++i) {
            const Point p = mapping.windowPoint(reading.solution[i]);
            const bool valid = reading.solution[i].x > -1 && reading.solution[i].y > -1;
            if (i >= clicks) {
                if (valid) return Verdict(false, "clicks more than the answer");
                continue;
            }
            const json* target = TargetOf(truth, std::string(1, expected[i]));
            if (!target) return Verdict(false, "the replica has no target for " + expected.substr(i, 1));
            if (!valid || !Inside(p, (*target)["rect"]))
                return Verdict(false, "click " + std::to_string(i + 1) + " misses " + (*target)["name"].get<std::string>());
        }
        return Verdict(true, "clicks " + expected);
    }
    if (playsNothing) {
        const bool quiet = reading.actions.empty();
        return Verdict(quiet, quiet ? "nothing to press" : "presses something on a screen it does not play");
    }
    // The results card's counters feed the player's statistics: a number read that is
    // not the card's is wrong, one not read (-1) is left out of them.
    if (truthScreen == Screen::Results)
        for (const char* counter : {"score", "tokens"}) {
            if (!reading.report.is_object() || !reading.report.contains(counter) || !truth.contains(counter)) continue;
            const json& read = reading.report[counter];
            if (!read.is_number_integer() || read.get<int64_t>() < 0) continue;
            if (read != truth[counter])
                return Verdict(false, std::string("reads the ") + counter + " as " + read.dump() + ", the card shows " +
                                          truth[counter].dump());
        }
    // A control: the action presses region i, at any point the input driver may pick.
    if (reading.actions.size() != 1 || !reading.actions[0].isPress()) return Verdict(false, "presses no control");
    const int32_t pressed = reading.actions[0].code();
    const Rect r = mapping.clickRect(seen.regions[size_t(pressed)]);
    const Point far{std::max(r.left, r.right - 1), std::max(r.top, r.bottom - 1)};
    for (const json& target : truth["targets"])
        if (Inside(Point{r.left, r.top}, target["rect"]) && Inside(far, target["rect"]))
            return Verdict(true, "presses " + target["name"].get<std::string>());
    return Verdict(false, "region " + std::to_string(pressed) + " leaves every button of the screen");
}

}  // namespace zandrel::inspect
