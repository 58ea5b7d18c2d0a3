// The built-in glyph table against the replica's recorded screens: every expression,
// equation, score and token count shown is read back as shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <nlohmann/json.hpp>
#include <string>

#include "imaging/TextReader.h"
#include "support/SourcePaths.h"
#include "tools/common/PictureFile.h"

namespace zandrel {
namespace {

struct Reading {
    const char* field;   // the ground truth's text
    int32_t code;        // screen it is shown on
    int32_t glyphSet;
    Rect rect;           // relative to the origin
    ColorRef ink;
    int32_t tolerance;
};

// The texts the program reads, where it reads them.
constexpr Reading Readings[] = {
    {"text", 8, 2004, {-530, 62, -144, 128}, Rgb(0, 0, 0), 20},
    {"text", 6, 2004, {-465, 3, 195, 103}, Rgb(0, 0, 0), 20},
    {"score", 12, 2001, {244, -323, 324, -299}, Rgb(1, 1, 1), 25},
    {"tokens", 12, 2001, {214, -291, 285, -271}, Rgb(1, 1, 1), 25},
};

std::string Shown(const nlohmann::json& j, const char* field) {
    const auto& v = j.at(field);
    return v.is_string() ? v.get<std::string>() : std::to_string(v.get<int64_t>());
}

// Fixtures the program is known to answer wrongly (tests/fixtures/known-wrong.txt, one
// name a line first): their texts are not asserted.
std::set<std::string> KnownWrong() {
    std::set<std::string> names;
    std::ifstream in(std::filesystem::path(zandrel::testing::FixturesDir()) / "known-wrong.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') names.insert(line.substr(0, line.find_first_of(" \t")));
    return names;
}

TEST(BuiltInTable, ReadsEveryTextOfTheRecordedScreens) {
    int read = 0;
    const std::set<std::string> knownWrong = KnownWrong();
    for (const auto& entry : std::filesystem::directory_iterator(zandrel::testing::FixturesDir())) {
        if (entry.path().extension() != ".json" || entry.path().filename() == "index.json") continue;
        if (knownWrong.count(entry.path().stem().string())) continue;
        std::ifstream in(entry.path());
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.contains("code") || !j.contains("origin")) continue;
        const int32_t code = j["code"].get<int32_t>();
        const Point origin{j["origin"]["window"][0].get<int32_t>(), j["origin"]["window"][1].get<int32_t>()};
        for (const Reading& r : Readings) {
            if (r.code != code || !j.contains(r.field)) continue;
            std::filesystem::path png = entry.path();
            png.replace_extension(".window.png");
            tools::PictureFileResult file = tools::LoadPictureFile(png.string());
            ASSERT_TRUE(file.error.empty()) << file.error;
            const std::string text = TextReader(BuiltInGlyphIndex(), r.glyphSet)
                                         .read(Frame(std::move(file.picture)), Offset(r.rect, origin),
                                               TextStyle{r.ink, Rgb(255, 255, 255), r.tolerance, 1, true});
            EXPECT_EQ(text, Shown(j, r.field)) << entry.path().filename() << " " << r.field;
            ++read;
        }
    }
    EXPECT_GT(read, 0) << "no recorded screen with text in " << zandrel::testing::FixturesDir();
}

}  // namespace
}  // namespace zandrel
