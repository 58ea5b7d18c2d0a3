// Readings of the replica's recorded screens as the program makes them on the desktop:
// the status, the settling of answers, what a held button or a missing game
// leaves alone, the slot pictures and garbage in a puzzle area.
#include "play/RoundDispatcher.h"

#include <gtest/gtest.h>

#include "imaging/Checksum.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <tuple>
#include <string>

#include "desktop/GameScreen.h"
#include "desktop/InputDriver.h"
#include "platform/Input.h"
#include "platform/sim/SimDesktop.h"
#include "play/Engine.h"
#include "play/ResultCounters.h"
#include "play/ScalesSolver.h"
#include "play/RoundReaders.h"
#include "support/SourcePaths.h"
#include "tools/common/PictureFile.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

// A browser window showing one recorded screen, on a desktop of its own.
class OnReplicaScreen : public ::testing::Test {
protected:
    void show(const std::string& name) {
        tools::PictureFileResult capture = tools::LoadPictureFile((fs::path(zandrel::testing::FixturesDir()) / (name + ".window.png")).string());
        ASSERT_TRUE(capture.picture) << capture.error;
        std::ifstream in(fs::path(zandrel::testing::FixturesDir()) / (name + ".json"));
        truth = nlohmann::json::parse(in);
        const int32_t w = capture.picture.width(), h = capture.picture.height();
        if (window == 0) {
            window = desktop.addWindow(Rect{30, 20, 30 + w, 20 + h}, std::move(capture.picture), "Chrome_WidgetWin_1", "Game");
            desktop.setForegroundWindow(window);
            screen.window().remember(window);
        } else {
            desktop.window(window)->content = std::move(capture.picture);
        }
        // The play cycle's free search looks at one part of the window per pass; once it
        // finds the game, every reading searches only near the last hit.
        for (int pass = 0; pass < 6 && !(located = screen.locate()); ++pass) {
        }
    }
    // One reading as the program makes it: a locate pass, then the round and the
    // controls; while the player holds the button, the status before.
    Status readRound(RoundData& r) {
        located = screen.locate();
        if (!located) return Status();
        if (isPrimaryButtonDown()) return r.rememberedStatus;
        const ScreenReading reading = ReadScreen(*located, r, ReadingTables{});
        controls = reading.controls;
        return reading.status;
    }
    Screen current() const { return located ? located->screen : Screen::Unrecognised; }
    Point origin() const { return Point{truth["origin"]["window"][0].get<int32_t>(), truth["origin"]["window"][1].get<int32_t>()}; }
    Rect target(const std::string& value) const {
        for (const auto& t : truth["targets"])
            if (t["value"] == value) return Rect{t["rect"][0], t["rect"][1], t["rect"][2], t["rect"][3]};
        return Rect{0, 0, -1, -1};
    }
    // Another window over part of the game: a light body in a dark frame.
    void windowOver(const Rect& r) {
        Picture& content = desktop.window(window)->content;
        for (int32_t y = r.top; y <= r.bottom; ++y)
            for (int32_t x = r.left; x <= r.right; ++x) {
                const bool frame = x == r.left || x == r.right || y == r.top || y == r.bottom;
                content.setPixel(x, y, frame ? Rgb(60, 60, 64) : Rgb(247, 248, 250));
            }
    }
    void TearDown() override { platform::SimDesktop(1, 1).makeCurrent(); }

    platform::SimDesktop desktop{1400, 800, Rgb(30, 30, 30)};
    platform::WindowHandle window = 0;
    GameScreen screen;
    std::optional<LocatedScreen> located;
    ControlRects controls;
    RoundData round;
    nlohmann::json truth;

    void SetUp() override { desktop.makeCurrent(); }
};

TEST_F(OnReplicaScreen, AnArithmeticAnswerStandsFromTheSecondIdenticalReading) {
    show("code08-arith-a");  // 7x8
    EXPECT_EQ(readRound(round), Status());
    EXPECT_TRUE(round.clickList.empty());  // first sight of this puzzle: not settled
    EXPECT_EQ(readRound(round), Status());
    ASSERT_EQ(round.clickList.size(), 2u);
    EXPECT_TRUE(target("5").contains(round.clickList[0]));
    EXPECT_TRUE(target("6").contains(round.clickList[1]));
    ASSERT_FALSE(round.hintPicture.isNull());
    EXPECT_EQ(round.hintRect, Offset(Rect{-346, 167, -112, 401}, origin()));
    // A scales round next: the keypad clicks go.
    show("code07-scales-a");
    readRound(round);
    EXPECT_EQ(current(), Screen::Scales);
    EXPECT_TRUE(round.clickList.empty());
}

TEST_F(OnReplicaScreen, TheDoubleZeroIsTypedFromTheFirstReading) {
    show("code08-arith-zero");
    readRound(round);
    ASSERT_EQ(round.clickList.size(), 2u);
    EXPECT_TRUE(target("0").contains(round.clickList[0]));
    EXPECT_EQ(round.clickList[0], round.clickList[1]);
    // The round keeps its expression's checksum, so that a second "00" round with
    // another expression is a new round to the planner.
    EXPECT_EQ(round.roundChecksum, ChecksumOf(located->frame.cut(Offset(*ExpressionRect(Screen::Arithmetic), origin()))));
    EXPECT_NE(round.roundChecksum, 0u);
}

// A browser's colour handling moves the strip's colours a level, and its checksum is
// another: the box's dark "00" then says the round is not an ordinary one, and its
// expression's value would be wrong. Typed digits are blue, not dark.
TEST_F(OnReplicaScreen, TheDoubleZeroBoxBesideAnUnknownStripIsLeftAlone) {
    show("code08-arith-zero");
    Picture& content = desktop.window(window)->content;
    const Point strip{origin().x - 121, origin().y + 132};
    const ColorRef c = content.pixel(strip.x, strip.y);
    content.setPixel(strip.x, strip.y, Rgb(RedOf(c) ^ 1, GreenOf(c), BlueOf(c)));
    for (int reading = 0; reading < 2; ++reading) {
        readRound(round);
        EXPECT_TRUE(round.clickList.empty()) << "reading " << reading;
    }
}

TEST_F(OnReplicaScreen, TheMissingOperatorNeedsNoSecondReading) {
    show("code06-missingop-a");  // 6b3=2: divided by
    readRound(round);
    ASSERT_EQ(round.clickList.size(), 1u);
    EXPECT_EQ(round.clickList[0], (Point{origin().x + 51, origin().y + 179}));
}

TEST_F(OnReplicaScreen, CubesAndScalesSettleOnTheirSecondReading) {
    for (const char* name : {"code09-cubes-a", "code09-cubes-steps", "code07-scales-special"}) {
        SCOPED_TRACE(name);
        show(name);
        readRound(round);
        EXPECT_TRUE(round.clickList.empty() && round.scalesItems.empty());
        readRound(round);
        // Settled: the second identical reading keeps its answer. Whether that answer is
        // the game's is measured on fresh puzzles (tools/play-replica), not asserted here.
        if (current() == Screen::CubeCount) EXPECT_FALSE(round.clickList.empty());
        else EXPECT_FALSE(round.scalesItems.empty());
    }
}

// Items drawn on the pans up to a tenth smaller or larger than on their cards, mirrored
// too, an enlarged one overhanging its slot: every item is found where the screen
// shows it, and the scales decide the heaviest.
TEST_F(OnReplicaScreen, ItemsDrawnSmallerOrLargerOnThePansAreFound) {
    show("code07-scales-rescaled");
    readRound(round);
    readRound(round);
    std::multiset<std::tuple<int32_t, int32_t, int32_t>> shown, found;
    for (const auto& item : truth["items"])
        shown.insert({item["scale"].get<int32_t>(), item["side"] == "left" ? 0 : 1, item["candidate"].get<int32_t>()});
    for (const ScalesItem& item : round.scalesItems) {
        found.insert({item.scaleIndex, item.panSide, item.candidateIndex});
        EXPECT_TRUE(item.panItems[0] >= 0 && item.panItems[1] >= 0) << "a pan left unread on scale " << item.scaleIndex;
    }
    EXPECT_EQ(found, shown);
    const ScalesVerdict verdict = solveScales(round.scalesItems);
    EXPECT_TRUE(verdict.consistent);
    EXPECT_EQ(verdict.heaviest, std::stoi(truth["expected"].get<std::string>()));
}

// Another window over the candidate row may hide the heaviest candidate, and the
// scales left in sight then name a lighter one as the heaviest, as they do here.
TEST_F(OnReplicaScreen, ACandidateRowWithSomethingBesidesTheCardsIsNotAnswered) {
    show("code07-scales-rescaled");
    const std::string answer = truth["expected"].get<std::string>();
    const Rect card = target(answer);
    const Rect cases[] = {
        {card.left - 6, card.top - 6, card.right + 6, card.bottom + 6},             // the whole card hidden
        {(card.left + card.right) / 2, card.top + 20, card.right + 30, card.bottom + 4},  // its marker left in sight
    };
    for (const Rect& r : cases) {
        SCOPED_TRACE(::testing::Message() << "window over " << r.left << "," << r.top << " to " << r.right << "," << r.bottom);
        show("code07-scales-rescaled");
        windowOver(r);
        RoundData fresh;
        for (int k = 0; k < 2; ++k) readRound(fresh);
        EXPECT_EQ(chooseScalesAnswer(fresh.scalesItems), (Point{-1, -1}));
        EXPECT_NE(fresh.noAnswer.find("candidate row"), std::string::npos) << fresh.noAnswer;
    }
}

// The keys the settled reading of a cube pile presses, by the screen's own targets.
TEST_F(OnReplicaScreen, CubePilesAreCountedFromTheFloorOrLeftUnanswered) {
    const struct {
        const char* name;
        const char* typed;  // empty: no answer
    } cases[] = {
        {"code09-cubes-diag-front", "8"},   // a low stack in front of a tall one: the tall one ends behind it
        {"code09-cubes-half-corner", "2"},  // a top found by half its corner, a few pixels up its edge
        {"code09-cubes-steps", "11"},
        {"code09-cubes-hidden-corner", ""}, // tops hidden under the side corners of the tops in front
        // A cube two rows behind a stack of two shows the top that a stack of two one row
        // behind would; the cubes at its sides are of other colours than its top.
        {"code09-cubes-lower-behind", ""},
        // A grey top showing only its right half, which none of the game's corner
        // pictures finds, straight behind a front top: inferred from the front top,
        // a stack of two one row behind and a cube two rows behind fit alike; found by
        // the picture of our own, its corner tells the two apart.
        {"code09-cubes-behind-taller", "6"},
        // A cube whose top's front corner hides behind the cube beside it in front, and
        // the tall stack on its other side hides the rest but for the back of its top.
        {"code09-cubes-beside-behind", "6"},
        // A top behind two others showing one edge: a stack one row nearer and a cube
        // taller would draw that edge two rows higher.
        {"code09-cubes-behind-sliver", "7"},
        // A top found by half its corner between two groups, which stand apart by no
        // whole number of cube widths: the nearer group gives its column.
        {"code09-cubes-groups-apart", "11"},
        // A top behind the front tops showing only its back, two cubes high: a single
        // cube a row nearer would show that top two rows lower and explains the picture
        // all but as well, pixel for pixel within the checks' slack; the top's outline
        // tells them apart.
        {"code09-cubes-hidden-two-high", "22"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.name);
        readRound(round);
        readRound(round);
        std::string typed;
        for (const Point& click : round.clickList)
            for (const auto& t : truth["targets"]) {
                const Rect r{t["rect"][0], t["rect"][1], t["rect"][2], t["rect"][3]};
                if (click.x >= r.left && click.x <= r.right && click.y >= r.top && click.y <= r.bottom)
                    typed += t["value"].get<std::string>();
            }
        EXPECT_EQ(typed, c.typed);
        if (!*c.typed) {
            EXPECT_FALSE(round.noAnswer.empty());
        }
    }
}

TEST_F(OnReplicaScreen, ScalesCandidatesWithFixedPatchesAreClickedWhereTheyStand) {
    show("code07-scales-special");  // the four candidate pictures recognised by checksum
    ASSERT_TRUE(located);
    const std::vector<Point> candidates = ScalesCandidates(located->frame, located->origin, TemplateSet::Builtin());
    ASSERT_EQ(candidates.size(), 4u);
    for (size_t i = 0; i < candidates.size(); ++i) {
        const auto& t = truth["targets"][i];
        EXPECT_EQ(candidates[i], (Point{t["point"][0], t["point"][1]})) << i;
    }
}

TEST_F(OnReplicaScreen, ControlsAreReportedAtTheirIndexAndCapturedOnce) {
    struct Case {
        const char* name;
        int index;
    } cases[] = {{"code13-ready", 0}, {"code01-start", 1}, {"code10-confirm", 2}, {"code14-next", 3},
                 {"code12-results-998", 4}, {"code12-results-997-stars181", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.name);
        Status expected;
        expected.setShown(Control(c.index));
        EXPECT_EQ(readRound(round), expected);
        EXPECT_FALSE(round.slotPictures[size_t(c.index)].isNull());
    }
    // The first look of a control stays its slot picture.
    const Picture first = round.slotPictures[4].clone();
    show("code12-results-right");
    readRound(round);
    EXPECT_EQ(round.slotPictures[4].width(), first.width());
    EXPECT_EQ(round.slotPictures[4].pixel(3, 3), first.pixel(3, 3));
}

TEST_F(OnReplicaScreen, UnplayedRoundsGiveABlankStatusAndNoClicks) {
    for (const char* name : {"code02-unplayed", "code05-unplayed", "code11-unplayed"}) {
        show(name);
        round.clickList = {{1, 1}};
        EXPECT_EQ(readRound(round), Status()) << name;
        EXPECT_TRUE(round.clickList.empty()) << name;
    }
}

TEST_F(OnReplicaScreen, AHeldButtonReturnsThePreviousStatusUntouched) {
    show("code14-next");
    const Status before = readRound(round);
    show("code13-ready");
    round.clickList = {{5, 5}};
    desktop.setButtonDown(platform::MouseButton::Primary, true);
    EXPECT_EQ(readRound(round), before);
    EXPECT_EQ(round.clickList.size(), 1u);
    desktop.setButtonDown(platform::MouseButton::Primary, false);
}

TEST_F(OnReplicaScreen, WithoutTheGameTheStatusIsBlankAndTheAnswerStays) {
    show("code08-arith-a");
    desktop.removeWindow(window);
    screen.window().remember(0);
    round.clickList = {{5, 5}};
    EXPECT_EQ(readRound(round), Status());
    EXPECT_EQ(round.clickList.size(), 1u);
}

TEST_F(OnReplicaScreen, TextThatCannotBeTrustedIsNotAnswered) {
    // Black is the puzzle text's ink.
    const auto paint = [&](const Rect& r) {
        Picture& content = desktop.window(window)->content;
        for (int32_t y = r.top; y <= r.bottom; ++y)
            for (int32_t x = r.left; x <= r.right; ++x) content.setPixel(x, y, Rgb(0, 0, 0));
    };
    // Another window over the end of the text, from the blank column before the last two
    // glyphs on. What is left reads as a whole text ("7x8" as "7"). (The missing
    // operator's text runs past the game's marker, which such a window hides.)
    const auto cover = [&](const Rect& text) {
        Picture& content = desktop.window(window)->content;
        const auto inkIn = [&](int32_t x) {
            for (int32_t y = text.top; y <= text.bottom; ++y)
                if (content.pixel(x, y) == Rgb(0, 0, 0)) return true;
            return false;
        };
        int32_t from = text.right;
        for (int glyph = 0; glyph < 2; ++glyph) {
            while (from > text.left && !inkIn(from)) --from;
            while (from > text.left && inkIn(from)) --from;
        }
        windowOver(Rect{from, text.top - 10, text.right + 20, text.bottom + 10});
    };
    const std::pair<const char*, const char*> cases[] = {
        {"code08-arith-a", "cut"},     {"code08-arith-a", "unknown glyph"}, {"code08-arith-a", "covered"},
        {"code06-missingop-a", "cut"}, {"code06-missingop-a", "unknown glyph"},
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(std::string(name) + ", " + damage);
        show(name);
        const Rect text = Offset(*ExpressionRect(Screen(truth["code"].get<int32_t>())), origin());
        if (std::string(damage) == "cut") paint(Rect{text.right, text.top + 20, text.right, text.top + 40});
        else if (std::string(damage) == "covered") cover(text);
        else paint(Rect{text.right - 30, text.top + 10, text.right - 14, text.top + 26});  // a solid block no glyph has (the game's minus is a bar)
        RoundData fresh;
        for (int k = 0; k < 2; ++k) readRound(fresh);
        EXPECT_TRUE(fresh.clickList.empty());
        EXPECT_NE(fresh.noAnswer.find(damage), std::string::npos) << fresh.noAnswer;
    }
}

TEST_F(OnReplicaScreen, ACounterWithAnUnreadableDigitIsNotCounted) {
    show("code12-results-998");
    ASSERT_TRUE(located);
    ASSERT_EQ(ReadResultScore(located->frame, located->origin, BuiltInGlyphIndex()), truth["score"].get<int32_t>());
    const Point o = origin();
    Picture& content = desktop.window(window)->content;
    for (int32_t y = o.y - 318; y <= o.y - 304; ++y) content.setPixel(o.x + 318, y, Rgb(1, 1, 1));  // a stray bar
    located = screen.locate();  // a new capture
    ASSERT_TRUE(located);
    EXPECT_EQ(ReadResultScore(located->frame, located->origin, BuiltInGlyphIndex()), -1);
    EXPECT_EQ(ReadResultTokens(located->frame, located->origin, BuiltInGlyphIndex()), truth["tokens"].get<int32_t>());
}

TEST_F(OnReplicaScreen, GarbageInThePuzzleAreaNeverClicksOutsideTheWindow) {
    for (const char* name : {"code08-arith-a", "code06-missingop-b", "code09-cubes-b", "code07-scales-a"}) {
        SCOPED_TRACE(name);
        show(name);
        Picture& content = desktop.window(window)->content;
        std::mt19937 rng(5);
        const Point o = origin();
        // Noise over the whole playing area left of and below the marker.
        for (int32_t y = std::max(0, o.y - 30); y < content.height(); ++y)
            for (int32_t x = std::max(0, o.x - 660); x < std::min(content.width(), o.x - 20); ++x)
                content.setPixel(x, y, Rgb(uint8_t(rng()), uint8_t(rng()), uint8_t(rng())));
        RoundData fresh;
        Engine engine(fresh, [&] { return current(); }, [](std::function<void()> work) {
            work();
            return true;
        });
        for (int k = 0; k < 2; ++k) engine.plan(readRound(fresh));
        for (int i = 0; i < 3; ++i) {
            const Point p = engine.solutionPoint(i);
            if (p.x < 0) continue;
            EXPECT_TRUE((Rect{0, 0, content.width() - 1, content.height() - 1}.contains(p))) << p.x << "," << p.y;
        }
    }
}

}  // namespace
}  // namespace zandrel
