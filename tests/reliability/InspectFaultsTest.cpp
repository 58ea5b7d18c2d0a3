// The inspect tool on a recorded replica screen, given ground truths of the wrong shape,
// range or depth, inputs that are folders, pipes or devices, and pictures it cannot
// write.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>

#include "ToolRun.h"
#include "imaging/BmpFile.h"
#include "support/Fifo.h"
#include "support/SourcePaths.h"
#include "support/TempDir.h"
#include "support/ToolPaths.h"
#include "tools/common/PictureFile.h"

namespace zandrel::testing {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

const fs::path Fixtures = zandrel::testing::FixturesDir();
const fs::path Capture = Fixtures / "code08-arith-a.window.png";

class InspectFaults : public ::testing::Test {
protected:
    ToolRun Run(const std::string& arguments) {
        return RunTool(zandrel::testing::InspectTool(), arguments, dir.path() / "stderr.txt");
    }
    json Truth() {
        std::ifstream in(Fixtures / "code08-arith-a.json");
        return json::parse(in);
    }
    fs::path Write(const json& truth) {
        std::ofstream(dir.path() / "truth.json") << truth.dump();
        return dir.path() / "truth.json";
    }
    TempDir dir;
};

TEST_F(InspectFaults, AGroundTruthOfTheWrongShapeOrRangeIsRefusedNamingTheField) {
    const struct {
        const char* what;
        std::function<void(json&)> change;
        const char* field;
    } cases[] = {
        // A short origin array was read past its end (a heap overflow under ASan).
        {"short origin", [](json& t) { t["origin"]["window"] = json::array({601}); }, "origin.window: an array of 2"},
        {"short rect", [](json& t) { t["targets"][3]["rect"] = json::array({1, 2, 3}); }, "targets[3].rect: an array of 4"},
        // A missing key tripped the JSON library's assertion.
        {"no origin", [](json& t) { t.erase("origin"); }, "origin.window: missing"},
        {"no rect", [](json& t) { t["targets"][0].erase("rect"); }, "targets[0].rect: missing"},
        {"no name", [](json& t) { t["targets"][1].erase("name"); }, "targets[1].name: text"},
        // "code": "8" aborted.
        {"code as text", [](json& t) { t["code"] = "8"; }, "code: an integer from 0 to 14"},
        // 4294967304 wrapped to 8 and 4294967897 to 601, and the answer was judged correct.
        {"code past 32 bits", [](json& t) { t["code"] = 4294967304ull; }, "code: an integer from 0 to 14"},
        {"origin past 32 bits", [](json& t) { t["origin"]["window"][0] = 4294967897ull; },
         "origin.window[0]: an integer within"},
        {"rect as text", [](json& t) { t["targets"][2]["rect"][1] = "573"; }, "targets[2].rect[1]: an integer"},
        {"value as number", [](json& t) { t["targets"][0]["value"] = 0; }, "targets[0].value: text"},
        {"expected as number", [](json& t) { t["expected"] = 56; }, "expected: text or null"},
        {"targets as object", [](json& t) { t["targets"] = json::object(); }, "targets: an array"},
        // A number for the browser aborted the tool (the JSON library's type error).
        {"browser as number", [](json& t) { t["browser"] = 5; t["displayScale"] = 150; },
         "browser: \"chromium\" or \"firefox\""},
        {"unknown browser", [](json& t) { t["browser"] = "lynx"; }, "browser: \"chromium\" or \"firefox\""},
        // 4294967446 was cut to 150 by the tool.
        {"display scale past 32 bits", [](json& t) { t["displayScale"] = 4294967446ull; },
         "displayScale: an integer from 100 to 1000"},
        {"display scale as text", [](json& t) { t["displayScale"] = "150"; }, "displayScale: an integer from 100"},
        {"score as text", [](json& t) { t["score"] = "1250"; }, "score: an integer from 0 to 1000000000"},
        {"tokens below zero", [](json& t) { t["tokens"] = -3; }, "tokens: an integer from 0"},
        {"past tolerance as text", [](json& t) { t["pastTolerance"] = "marker"; }, "pastTolerance: an array of"},
        {"past tolerance of numbers", [](json& t) { t["pastTolerance"] = json::array({"marker", 3}); },
         "pastTolerance: an array of"},
    };
    for (const auto& c : cases) {
        json truth = Truth();
        c.change(truth);
        const ToolRun run = Run(Quoted(Capture) + " --truth " + Quoted(Write(truth)));
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_TRUE(run.out.empty()) << c.what << ": " << run.out;
        EXPECT_NE(run.err.find("is no ground truth of the replica: " + std::string(c.field)), std::string::npos)
            << c.what << ": " << run.err;
    }
    std::ofstream(dir.path() / "truth.json") << "[1, 2";
    EXPECT_NE(Run(Quoted(Capture) + " --truth " + Quoted(dir.path() / "truth.json")).err.find("not JSON"),
              std::string::npos);
    // A truth without "expected" (optional) once tripped the JSON library's assertion
    // in the judge; found by the ground-truth fuzz target.
    json noExpected = Truth();
    noExpected.erase("expected");
    const ToolRun judged = Run(Quoted(Capture) + " --truth " + Quoted(Write(noExpected)));
    ASSERT_EQ(judged.exitCode, 0) << judged.err;
    EXPECT_EQ(json::parse(judged.out)["judgement"]["verdict"], "wrong") << judged.out;
    // The fixture's own truth judges the reading correct.
    const ToolRun good = Run(Quoted(Capture) + " --truth " + Quoted(Write(Truth())));
    ASSERT_EQ(good.exitCode, 0) << good.err;
    EXPECT_EQ(json::parse(good.out)["judgement"]["verdict"], "correct") << good.out;
}

TEST_F(InspectFaults, AGroundTruthNestedTooDeepIsRefusedNotAStackOverflow) {
    // A results screen, whose judge compares and prints the score: 100,000 levels of
    // arrays there overflowed the stack.
    std::ifstream in(Fixtures / "code12-results-998.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t last = text.rfind('}');
    ASSERT_NE(last, std::string::npos);
    text = text.substr(0, last) + ", \"score\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    std::ofstream(dir.path() / "deep.json") << text;
    const ToolRun run = Run(Quoted(Fixtures / "code12-results-998.window.png") + " --truth " +
                            Quoted(dir.path() / "deep.json"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("is no ground truth of the replica: nested deeper than 64 levels"), std::string::npos)
        << run.err;
    // An explicit scale outside what displays have is refused before anything is read.
    const ToolRun scale = Run(Quoted(Capture) + " --display-scale 4294967446");
    EXPECT_NE(scale.exitCode, 0);
    EXPECT_TRUE(scale.out.empty()) << scale.out;
}

TEST_F(InspectFaults, InputsThatAreFoldersPipesOrDevicesAreRefusedByName) {
    // A pipe stopped the tool for good: reading it waited for a writer.
    Fifo pipe(dir.path() / "pipe");
    ASSERT_TRUE(pipe.made());
    const std::string p = pipe.path().string();
    const std::string notAFile = ": is not a regular file (a pipe, a device or a socket)";
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {Quoted(dir.path()), dir.path().string() + ": is a folder, not a file"},
        {"/dev/zero", "/dev/zero" + notAFile},
        {Quoted(p), p + notAFile},
        {Quoted(Capture) + " --truth " + Quoted(p), notAFile.substr(2)},
        {Quoted(Capture) + " --player-glyphs " + Quoted(p), p + notAFile},
    };
    for (const auto& c : cases) {
        const ToolRun run = Run(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
    }
}

TEST_F(InspectFaults, APalettedCaptureIsAnnotatedNotCopiedUnchanged) {
    // The fixture as an 8-bit picture: its colours fit a palette of 256 entries.
    const tools::PictureFileResult capture = tools::LoadPictureFile(Capture.string());
    ASSERT_TRUE(capture.error.empty()) << capture.error;
    Picture paletted = Picture::create(capture.picture.width(), capture.picture.height(), 8);
    std::vector<ColorRef> colours;
    for (int32_t y = 0; y < paletted.height(); ++y)
        for (int32_t x = 0; x < paletted.width(); ++x) {
            const ColorRef c = capture.picture.pixel(x, y);
            size_t i = std::find(colours.begin(), colours.end(), c) - colours.begin();
            if (i == colours.size()) {
                if (colours.size() == 256) i = 0;
                else colours.push_back(c);
            }
            paletted.row(y)[x] = uint8_t(i);
        }
    for (size_t i = 0; i < colours.size(); ++i)
        paletted.palette()[i] = RgbQuad{BlueOf(colours[i]), GreenOf(colours[i]), RedOf(colours[i]), 0};
    const fs::path bmp = dir.path() / "paletted.bmp";
    ASSERT_TRUE(SaveBitmapFile(paletted, bmp.string().c_str()));

    for (const char* name : {"annotated.bmp", "annotated.png"}) {
        const ToolRun run = Run(Quoted(bmp) + " --annotate " + Quoted(dir.path() / name));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(json::parse(run.out)["annotated"], (dir.path() / name).string());
        const tools::PictureFileResult annotated = tools::LoadPictureFile((dir.path() / name).string());
        ASSERT_TRUE(annotated.error.empty()) << annotated.error;
        int green = 0;
        for (int32_t y = 0; y < annotated.picture.height(); ++y)
            for (int32_t x = 0; x < annotated.picture.width(); ++x)
                green += annotated.picture.pixel(x, y) == Rgb(0, 255, 0) ? 1 : 0;
        EXPECT_GT(green, 100) << name;
    }
}

TEST_F(InspectFaults, APictureThatCannotBeWrittenKeepsTheResultAndSaysWhy) {
    const fs::path nowhere = dir.path() / "no-such-folder" / "seen.png";
    const ToolRun run = Run(Quoted(Capture) + " --reading --annotate " + Quoted(nowhere));
    EXPECT_EQ(run.exitCode, 1);
    // The reading is there; only the picture is missing.
    const json out = json::parse(run.out);
    EXPECT_EQ(out["gameType"], 8);
    EXPECT_TRUE(out.contains("reading"));
    EXPECT_FALSE(out.contains("annotated"));
    EXPECT_NE(run.err.find("cannot write " + nowhere.string() + ": cannot write PNG"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace zandrel::testing
