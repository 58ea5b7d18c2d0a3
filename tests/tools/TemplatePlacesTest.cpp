// The template pictures against the recorded replica screens: every id has
// its place at the size the program expects, each picture cut there is found
// by FindTemplate (with the program's tolerance) exactly at its place, and a
// screen marker or results strip is found on no recorded screen of another
// game-type code (the locate pass searches whole windows for those).

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "TemplateTable.h"
#include "imaging/TemplateSearch.h"
#include "support/SourcePaths.h"
#include "tools/common/PictureFile.h"

using namespace zandrel;

namespace {

const std::string kFixtures = zandrel::testing::FixturesDir();

// Sizes the program expects, by id.
const std::map<int32_t, std::pair<int32_t, int32_t>> kSizes = {
    {187, {13, 4}}, {188, {13, 4}}, {189, {13, 4}}, {184, {13, 5}}, {185, {13, 5}}, {186, {13, 5}}, {190, {13, 5}},
    {175, {16, 5}}, {157, {12, 10}}, {193, {13, 10}}, {172, {20, 7}},
    {194, {13, 11}}, {195, {13, 11}}, {196, {13, 11}}, {197, {13, 11}}, {198, {13, 11}}, {199, {13, 11}},
    {200, {13, 11}}, {201, {13, 11}}, {202, {13, 11}}, {204, {13, 11}}, {191, {14, 11}}, {192, {14, 11}},
    {997, {6, 25}}, {998, {7, 23}}, {996, {7, 25}}, {208, {43, 4}}, {181, {15, 15}}, {182, {15, 15}},
    {171, {17, 17}}, {176, {17, 17}}, {180, {17, 17}}, {183, {17, 17}}, {203, {17, 17}}, {205, {17, 17}},
    {209, {17, 17}}, {210, {17, 17}}, {211, {17, 17}}, {214, {17, 17}}, {216, {17, 17}}, {217, {17, 17}},
    {206, {16, 19}}, {173, {12, 27}}, {174, {12, 27}}, {207, {10, 44}}, {177, {21, 21}}, {178, {21, 21}},
    {988, {23, 23}}, {994, {23, 23}}, {995, {33, 28}},
    {1202, {13, 11}},  // our own: the grey corner's right half, which the game's pictures lack
};

struct Fixtures {
    std::vector<tools::TemplatePlace> places;
    std::vector<tools::FixtureEntry> index;
    std::map<std::string, Picture> windows;

    Fixtures() {
        std::string error;
        EXPECT_TRUE(tools::ReadTemplateTable(kFixtures + "/templates.tsv", places, &error)) << error;
        EXPECT_TRUE(tools::ReadFixtureIndex(kFixtures + "/index.tsv", index, &error)) << error;
        for (const auto& f : index) {
            auto loaded = tools::LoadPictureFile(kFixtures + "/" + f.windowPng);
            EXPECT_TRUE(loaded.error.empty()) << f.name << ": " << loaded.error;
            windows.emplace(f.name, std::move(loaded.picture));
        }
    }
    int32_t codeOf(const std::string& name) const {
        for (const auto& f : index)
            if (f.name == name) return f.code;
        return -1;
    }
};

const Fixtures& Data() {
    static Fixtures data;
    return data;
}

Picture Cut(const Picture& source, const tools::TemplatePlace& t) {
    Picture out = Picture::create(t.width, t.height, 24);
    for (int32_t y = 0; y < t.height; ++y)
        for (int32_t x = 0; x < t.width; ++x) out.setPixel(x, y, source.pixel(t.left + x, t.top + y));
    return out;
}

}  // namespace

TEST(TemplatePlaces, EveryIdHasOnePlaceAtTheExpectedSize) {
    std::set<int32_t> seen;
    for (const auto& t : Data().places) {
        auto it = kSizes.find(t.id);
        ASSERT_NE(it, kSizes.end()) << "unknown id " << t.id;
        EXPECT_EQ(std::make_pair(t.width, t.height), it->second) << "size of " << t.id;
        EXPECT_TRUE(seen.insert(t.id).second) << "two places for " << t.id;
    }
    for (const auto& [id, size] : kSizes) EXPECT_TRUE(seen.count(id)) << "no place for " << id;
}

TEST(TemplatePlaces, EachPictureIsFoundAtItsPlace) {
    for (const auto& t : Data().places) {
        const Picture& window = Data().windows.at(t.fixture);
        ASSERT_TRUE(window) << t.fixture;
        Picture templ = Cut(window, t);
        // search a neighbourhood of the place (the readers search their own
        // crops); the first match must be the place itself. A cube's corner
        // pictures are cut from shaded faces whose edges look alike a few
        // pixels along, as the game draws them: those are checked at their
        // place only.
        const int32_t margin = t.search == "cubes" ? 0 : 20;
        Picture area = Picture::create(t.width + 2 * margin, t.height + 2 * margin, 24);
        for (int32_t y = 0; y < area.height(); ++y)
            for (int32_t x = 0; x < area.width(); ++x)
                area.setPixel(x, y, window.pixel(t.left - margin + x, t.top - margin + y));
        const std::optional<Point> at = FindTemplate(area, templ, MatchRule{t.search == "page" ? 0 : t.tolerance});
        ASSERT_TRUE(at) << t.id;
        EXPECT_EQ(at->x, margin + t.width / 2) << t.id;
        EXPECT_EQ(at->y, margin + t.height / 2) << t.id;
    }
}

TEST(TemplatePlaces, MarkersAndStripsAreFoundOnlyOnTheirOwnScreens) {
    for (const auto& t : Data().places) {
        if (t.search != "locate" && t.search != "results") continue;
        const int32_t own = Data().codeOf(t.fixture);
        Picture templ = Cut(Data().windows.at(t.fixture), t);
        const SearchTemplate prepared(templ.clone());
        for (const auto& f : Data().index) {
            const std::optional<Point> at = FindTemplate(Data().windows.at(f.name), prepared, MatchRule{t.tolerance});
            if (f.name == t.fixture) {
                ASSERT_TRUE(at) << t.id;
                EXPECT_EQ(at->x, t.left + t.width / 2) << t.id;
                EXPECT_EQ(at->y, t.top + t.height / 2) << t.id;
            } else if (f.code != own) {
                EXPECT_FALSE(at) << t.id << " found in " << f.name << " at " << at->x << "," << at->y;
            }
        }
    }
}
