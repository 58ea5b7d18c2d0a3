// The judge of the inspect tool: every key of an answer is checked, an answer the
// program cannot enter whole must not be begun, doing nothing is "unanswered" (not
// wrong), and the verdict says whether the screen's colours stayed within what the
// readers accept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/inspect/Judge.h"

namespace zandrel::inspect {
namespace {

constexpr Point Unused{-1, -1};

// A keypad round at origin (600, 100): key d's rectangle is 10 wide at x = 100 + 20 d.
json KeypadTruth(const std::string& expected) {
    json targets = json::array();
    for (int d = 0; d <= 9; ++d)
        targets.push_back(
            {{"name", "key " + std::to_string(d)}, {"value", std::to_string(d)}, {"rect", {100 + 20 * d, 300, 109 + 20 * d, 309}}});
    return json{{"code", 8}, {"origin", {{"window", {600, 100}}}}, {"expected", expected}, {"targets", targets}};
}

Point Key(int d) { return Point{105 + 20 * d, 305}; }

Reading Clicks(std::vector<Point> points) {
    Reading r;
    r.actions = ActionList{Action::ClickAnswer()};
    r.solution = {Unused, Unused, Unused};
    for (size_t i = 0; i < points.size() && i < r.solution.size(); ++i) r.solution[i] = points[i];
    return r;
}

Seen SeenAs(Screen screen) {
    Seen seen;
    seen.screen = screen;
    seen.origin = Point{600, 100};
    seen.regions.fill(NoControlRect);
    return seen;
}

TEST(Judge, KeypadAnswersAreJudgedOnEveryKey) {
    const struct {
        const char* what;
        std::string expected;
        Reading reading;
        const char* verdict;
    } cases[] = {
        {"all three keys", "123", Clicks({Key(1), Key(2), Key(3)}), "correct"},
        {"a wrong last key", "123", Clicks({Key(1), Key(2), Key(4)}), "wrong"},
        {"a key too many", "12", Clicks({Key(1), Key(2), Key(3)}), "wrong"},
        {"a key too few", "123", Clicks({Key(1), Key(2)}), "wrong"},
        // The answer field takes three keys: a longer answer begun is a wrong answer,
        // left alone the round runs out.
        {"a four-key answer begun", "1234", Clicks({Key(1), Key(2), Key(3)}), "wrong"},
        {"a four-key answer left alone", "1234", Reading{}, "unanswered"},
        {"no solution points", "12", Clicks({}), "unanswered"},
    };
    for (const auto& c : cases) {
        const json v = Judge(c.reading, SeenAs(Screen::Arithmetic), KeypadTruth(c.expected));
        EXPECT_EQ(v["verdict"], c.verdict) << c.what << ": " << v;
    }
}

TEST(Judge, SaysWhetherTheScreensColoursWentPastTheReadersTolerance) {
    json truth = KeypadTruth("7");
    EXPECT_EQ(Judge(Clicks({Key(7)}), SeenAs(Screen::Arithmetic), truth)["tolerance"], "within");
    truth["pastTolerance"] = json::array();
    EXPECT_EQ(Judge(Clicks({Key(7)}), SeenAs(Screen::Arithmetic), truth)["tolerance"], "within");
    truth["pastTolerance"] = json::array({"marker", "pageMarker"});
    const json v = Judge(Reading{}, SeenAs(Screen::Unrecognised), truth);
    EXPECT_EQ(v["tolerance"], "past");
    EXPECT_EQ(v["verdict"], "unanswered") << v;
}

TEST(Judge, DoingNothingIsRightOnlyOnARecognisedScreenTheProgramDoesNotPlay) {
    json truth{{"code", 2}, {"origin", {{"window", {600, 100}}}}, {"expected", "1"},
               {"targets", {{{"name", "choice 1"}, {"value", "1"}, {"rect", {0, 0, 10, 10}}}}}};
    EXPECT_EQ(Judge(Reading{}, SeenAs(Screen::UnplayedRound2), truth)["verdict"], "correct");
    EXPECT_EQ(Judge(Reading{}, SeenAs(Screen::Unrecognised), truth)["verdict"], "unanswered");
    // A press on a screen taken for another is wrong, however it was taken.
    Reading press;
    press.actions = ActionList{Action::Press(Control::CheckMark)};
    EXPECT_EQ(Judge(press, SeenAs(Screen::CheckMark), truth)["verdict"], "wrong");
}

}  // namespace
}  // namespace zandrel::inspect
