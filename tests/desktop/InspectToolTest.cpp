// The inspect tool run as a program: its JSON report, its annotated copy, and its
// answer to a file it cannot read.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>

#include "DesktopTestSupport.h"
#include "imaging/BmpFile.h"
#include "support/SourcePaths.h"
#include "support/TempDir.h"
#include "support/ToolPaths.h"

namespace zandrel::testing {
namespace {

struct ToolRun {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

ToolRun RunTool(const std::string& arguments) {
    ToolRun run;
    const std::string command = zandrel::testing::InspectTool() + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Each capture of the scaled fixtures, read with its ground truth, is judged correct.
void ExpectJudgedCorrect(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string fixture = zandrel::testing::FixturesDir() + "/scaled/" + name;
        const ToolRun run = RunTool(Quoted(fixture + ".window.png") + " --reading --truth " + Quoted(fixture + ".json"));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json out = nlohmann::json::parse(run.output);
        EXPECT_EQ(out["judgement"]["verdict"], "correct") << out["judgement"];
    }
}
TEST(InspectTool, AFileThatCannotBeReadIsAClearFailure) {
    TempDir dir;
    const auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
        return dir.path() / name;
    };
    struct Case {
        std::filesystem::path file;
        const char* message;
    } cases[] = {
        {dir.path() / "missing.png", "missing.png: cannot open the file"},
        {write("text.png", "hello, not a picture"), "neither a PNG nor a BMP"},
        {write("cut.bmp", std::string("BM\x40\x00\x00\x00", 6)), "cut.bmp: "},
        {write("cut.png", std::string("\x89PNG\r\n\x1a\n\x00\x00", 10)), "PNG"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool(Quoted(c.file));
        EXPECT_NE(run.exitCode, 0) << c.file;
        EXPECT_NE(run.output.find("cannot read"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

class InspectToolOnCapture : public ::testing::Test {
protected:
    InspectToolOnCapture() {
        std::filesystem::create_directory(dir.path() / "templates");
        for (const TemplateInfo& s : AllTemplates())
            SaveBitmapFile(TemplatePicture(s.name), (dir.path() / "templates" / (std::to_string(IdOf(s.name)) + ".bmp")).c_str());
        Picture capture = Solid(900, 600, Backdrop);
        DrawTemplate(capture, 203, {620, 470});  // bottom-right quarter: step 4
        DrawTemplate(capture, 988, {880, 200});  // the page marker
        SaveBitmapFile(capture, (dir.path() / "capture.bmp").c_str());
    }
    std::string arguments(const std::string& more = {}) const {
        return Quoted(dir.path() / "capture.bmp") + " --templates " + Quoted(dir.path() / "templates") + more;
    }
    TempDir dir;
};

TEST_F(InspectToolOnCapture, ReportsTheRecognisedScreen) {
    const ToolRun run = RunTool(arguments());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json out = nlohmann::json::parse(run.output);
    EXPECT_EQ(out["width"], 900);
    EXPECT_EQ(out["recognised"], true);
    EXPECT_EQ(out["gameType"], 8);
    EXPECT_EQ(out["origin"], nlohmann::json::array({620, 470}));
    EXPECT_EQ(out["scanStep"], 4);
    EXPECT_EQ(out["scanRect"], nlohmann::json::array({450, 300, 900, 600}));
    EXPECT_EQ(out["match"]["template"], 203);
    EXPECT_EQ(out["pageMarker"]["found"], true);
    EXPECT_EQ(out["pageMarker"]["point"], nlohmann::json::array({880, 200}));
    EXPECT_EQ(out["resultsScreen"]["passed"], false);
    EXPECT_EQ(out["resultsScreen"]["resultsPanelLeft"], false);
    ASSERT_EQ(out["regions"].size(), 8u);
    EXPECT_EQ(out["regions"][4], nlohmann::json::array({620 + 494, 470 + 48, 620 + 655, 470 + 86}));
    EXPECT_EQ(out["regions"][7], nlohmann::json::array({0, 10, 0, 10}));
    EXPECT_EQ(out["passes"].size(), 4u);  // steps 1 to 4
}

TEST_F(InspectToolOnCapture, AllStepsAndTheAnnotatedCopy) {
    const std::filesystem::path annotated = dir.path() / "annotated.bmp";
    const ToolRun run = RunTool(arguments(" --all-steps --annotate " + Quoted(annotated)));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json out = nlohmann::json::parse(run.output);
    ASSERT_EQ(out["passes"].size(), 6u);
    EXPECT_EQ(out["scanStep"], 4);  // the first pass that recognised the screen
    const bool recognised[] = {false, false, false, true, false, false};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(out["passes"][i]["scanStep"], int(i) + 1);
        EXPECT_EQ(out["passes"][i]["recognised"], recognised[i]) << i;
    }
    // Searched rectangles in green, matches in red.
    std::ifstream in(annotated, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const BmpReadResult bmp = ReadBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(bmp.picture) << bmp.error;
    EXPECT_EQ(bmp.picture.pixel(200, 0), Rgb(0, 255, 0));          // top edge of step 1
    EXPECT_EQ(bmp.picture.pixel(450, 400), Rgb(0, 255, 0));        // left edge of step 4
    EXPECT_EQ(bmp.picture.pixel(620 - 8, 470), Rgb(255, 0, 0));    // the marker's match
    EXPECT_EQ(bmp.picture.pixel(880 - 11, 200), Rgb(255, 0, 0));   // the page marker's
    EXPECT_EQ(bmp.picture.pixel(100, 100), Backdrop);
}

TEST_F(InspectToolOnCapture, APngCaptureReadsLikeTheBmp) {
    const std::filesystem::path png = dir.path() / "capture.png";
    ASSERT_EQ(RunTool(arguments(" --annotate " + Quoted(png))).exitCode, 0);
    // The tool's PNG output is a capture it reads back.
    const ToolRun run = RunTool(Quoted(png) + " --templates " + Quoted(dir.path() / "templates"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json out = nlohmann::json::parse(run.output);
    EXPECT_EQ(out["width"], 900);
    EXPECT_EQ(out["height"], 600);
}

TEST_F(InspectToolOnCapture, ACaptureTooSmallForABrowserWindowIsSearchedToo) {
    Picture small = Solid(300, 200, Backdrop);
    DrawTemplate(small, 157, {60, 40});
    SaveBitmapFile(small, (dir.path() / "small.bmp").c_str());
    const ToolRun run = RunTool(Quoted(dir.path() / "small.bmp") + " --templates " + Quoted(dir.path() / "templates"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json out = nlohmann::json::parse(run.output);
    EXPECT_EQ(out["gameType"], 11);
    EXPECT_EQ(out["origin"], nlohmann::json::array({60, 40}));
}

// A page drawn at a display's scale is not read, but its scale is told with the zoom
// each browser needs to read it (Firefox has no level that draws it one to one).
TEST(InspectTool, APageDrawnAtADisplaysScaleIsNamedWithTheZoomItNeeds) {
    const ToolRun run = RunTool(zandrel::testing::FixturesDir() + "/unzoomed/code08-arith-a-unzoomed150.window.png");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json out = nlohmann::json::parse(run.output);
    EXPECT_EQ(out["recognised"], false);
    EXPECT_EQ(out["pageMarker"]["scale"], 150);
    EXPECT_EQ(out["pageMarker"]["zoomChromium"], 67);
    EXPECT_EQ(out["pageMarker"]["zoomFirefox"], 70);
}

// A page drawn larger than it is read at still matches the results screen's strip and
// colour tests, at an origin the card's controls are not offset from: such a screen is
// not recognised, whether the platform told no scale (the page's marker shows it) or a
// scale no zoom level of the browser meets.
TEST(InspectTool, AScreenOnAPageDrawnAtAnotherScaleIsNotActedOn) {
    const struct Case {
        const char* fixture;
        const char* options;
        int scale;
    } cases[] = {
        {"code12-results-998-unzoomed150", "", 150},
        {"code12-results-orange-above-unzoomed175", "", 175},
        {"code12-results-998-unzoomed150", " --display-scale 150 --browser firefox", 150},
        // The zoom not stepped yet on a display scaled to 175 %: the page, drawn at
        // 175 %, is sampled as if the zoom had left it 7/6 enlarged.
        {"code12-results-orange-above-unzoomed175", " --display-scale 175 --browser chromium", 175},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + c.options);
        const std::string fixture = zandrel::testing::FixturesDir() + "/unzoomed/" + c.fixture;
        const ToolRun run = RunTool(Quoted(fixture + ".window.png") + " --reading" + c.options);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json out = nlohmann::json::parse(run.output);
        EXPECT_EQ(out["recognised"], false);
        EXPECT_EQ(out["pageMarker"]["scale"], c.scale);
        EXPECT_EQ(out["pageMarker"]["otherScale"], true);
        EXPECT_TRUE(out["reading"]["actions"].empty()) << out["reading"];
    }
}

// The maximised layout at 175 %: a window with much flat page around the board, where
// many placements of the doubled rows agree with the capture about as well overall
// (though some disagree with the board itself: "-b", its sign buttons), and where
// another placement may number the page rows apart from the frame down. Each was left
// unanswered, a part of the page it needs not trusted.
TEST(InspectTool, MaximisedRoundsAt175PercentAreAnswered) {
    ExpectJudgedCorrect(
        {"missingop-maximised-chromium175", "missingop-maximised-b-chromium175", "scales-maximised-chromium175"});
}

// Firefox's start screen at 150 % (zoom 70 %, the page enlarged by 60/57): the
// board's few lines of text rule out no more than a few placements of the doubled
// rows, and the many left show the Play button a row apart here and there. In a kiosk
// window it was left unpressed; the button matches under each of them, and is pressed.
// In a window with tabs and toolbar the columns were fitted at a wrong enlargement as
// well: with the rows unsettled, bands of the toolbar whose placed doubled row fell on
// a row flat at some columns counted the toolbar's text there.
TEST(InspectTool, FirefoxsStartScreenAt150PercentIsPressedThoughItsRowsArePlacedLoosely) {
    ExpectJudgedCorrect({"code01-start-firefox150-kiosk", "code01-start-firefox150"});
}

// The results card's counters are judged with the press: a number read that is not
// the card's makes the screen wrong.
TEST(InspectTool, ACounterReadOtherThanTheCardShowsIsJudgedWrong) {
    const std::string fixture = zandrel::testing::FixturesDir() + "/code12-results-998";
    nlohmann::json truth;
    std::ifstream(fixture + ".json") >> truth;
    TempDir dir;
    struct Case {
        const char* counter;
        int shift;
        const char* verdict;
        const char* why;
    } cases[] = {
        {"score", 0, "correct", "presses "},
        {"score", 50, "wrong", "reads the score as 1250, the card shows 1300"},
        {"tokens", 1, "wrong", "reads the tokens as 8, the card shows 9"},
    };
    for (const Case& c : cases) {
        nlohmann::json shown = truth;
        shown[c.counter] = shown[c.counter].get<int>() + c.shift;
        const std::filesystem::path path = dir.path() / "truth.json";
        std::ofstream(path) << shown.dump();
        const ToolRun run = RunTool(Quoted(fixture + ".window.png") + " --truth " + Quoted(path));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json out = nlohmann::json::parse(run.output);
        EXPECT_EQ(out["judgement"]["verdict"], c.verdict) << c.counter << " " << c.shift;
        EXPECT_NE(out["judgement"]["why"].get<std::string>().find(c.why), std::string::npos) << out["judgement"];
    }
}

// Screens between rounds at 175 % hold few edges across the board, and leave some
// placements of the doubled rows a whole pixel off about as likely as the best: they
// are read on their own where every such placement shows the same (the control they
// press, the results card's counters), and pressed a page pixel inside the control's
// edges, since the browser takes a click at the window pixel's corner.
TEST(InspectTool, ScreensBetweenRoundsAt175PercentArePressedInsideTheirControls) {
    ExpectJudgedCorrect({"code10-confirm-chromium175", "code12-results-998-chromium175", "code13-ready-chromium175"});
}

// Captures of the live program's browser on a display scaled to 175 %, the page drawn
// 7/6 times larger: the arithmetic round whose minus sign lies where the browser put
// a doubled column a pixel off the even spacing (it went unanswered), and results cards
// at the end of a game.
TEST(InspectTool, LiveCapturesAt175PercentAreReadOrLeftUnread) {
    const std::string live = zandrel::testing::FixturesDir() + "/live/";
    {
        const ToolRun run = RunTool(live + "arith-chromium175.window.png --reading --display-scale 175");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json out = nlohmann::json::parse(run.output);
        EXPECT_EQ(out["reading"]["text"], "8+5-(42d14)");
        EXPECT_EQ(out["reading"]["actions"], nlohmann::json::array({7}));
    }
    // Results cards: a number read is the card's, or none (-1).
    const struct {
        const char* file;
        int score, tokens;
    } cards[] = {
        {"results-chromium175", 100, 0},  // once read as 500
        // The card's "2" lies under a pixel a run from a "7" entry learned elsewhere; it
        // was counted as 700 for 200 and 7 tokens for 2.
        {"results200-chromium175", 200, 1},
        {"results300-chromium175", 300, 2},
    };
    for (const auto& card : cards) {
        SCOPED_TRACE(card.file);
        const ToolRun run = RunTool(live + card.file + ".window.png --reading --display-scale 175");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json out = nlohmann::json::parse(run.output);
        EXPECT_EQ(out["gameType"], 12);
        for (const auto& [counter, shown] : {std::pair<const char*, int>{"score", card.score}, {"tokens", card.tokens}}) {
            const int read = out["reading"][counter].get<int>();
            EXPECT_TRUE(read == shown || read == -1) << counter << " read as " << read;
        }
    }
}

}  // namespace
}  // namespace zandrel::testing
