// The shape stage of the glyph lookup: a taught glyph reads at other sizes, a glyph of
// another make (pieces, holes) or of a size too far off does not, two close characters
// leave it unknown, and the walk's own answers stand before it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "imaging/GlyphIndex.h"
#include "imaging/GlyphShape.h"
#include "imaging/GlyphTable.h"
#include "imaging/ShapeGlyphMatch.h"

namespace zandrel {
namespace {

using Values = std::vector<int32_t>;
using Art = std::vector<std::string>;  // '#' ink, anything else background

// The art enlarged k times, as the reader cuts it: a blank column on either side.
Values Signature(const Art& art, int32_t k, int32_t last = -1) {
    Values v;
    for (const std::string& line : art)
        for (int32_t ry = 0; ry < k; ++ry) {
            int32_t run = 1;  // the blank column on the left
            bool ink = false;
            for (const char c : line + " ") {  // and on the right
                const bool inked = c == '#';
                if (inked == ink) {
                    run += k;
                    continue;
                }
                v.push_back(run);
                run = k;
                ink = inked;
            }
            v.push_back(run - k + 1);
            v.push_back(0);
        }
    v.push_back(last);
    return v;
}

const Art Ring = {" #### ", "##  ##", "##  ##", "##  ##", "##  ##", " #### "};
const Art Plus = {"  ##  ", "  ##  ", "######", "######", "  ##  ", "  ##  "};
const Art Divide = {"  ##  ", "      ", "######", "######", "      ", "  ##  "};
const Art Bar = {"  ##  ", "  ##  ", "  ##  ", "  ##  ", "  ##  ", "  ##  "};
// The ring with one pixel more at a corner: as close as two characters ever come.
const Art Notched = {" #### ", "##  ##", "##  ##", "##  ##", "##  ##", "##### "};

// A taught table of one set from entries (art, size, character).
struct Taught {
    const Art* art;
    int32_t k;
    char c;
};
Values TaughtTable(const std::vector<Taught>& entries) {
    Values t = {PuzzleGlyphSet, 0, 0};
    for (const Taught& e : entries) {
        const Values s = Signature(*e.art, e.k, GlyphCode(e.c));
        t.insert(t.end(), s.begin(), s.end());
    }
    t.push_back(GlyphSetEnd);
    return t;
}

TEST(GlyphShape, KeepsPiecesHolesAndSizeAcrossEnlargement) {
    struct Case {
        const char* name;
        const Art* art;
        int32_t pieces, holes;
    };
    for (const Case& c : {Case{"ring", &Ring, 1, 1}, Case{"plus", &Plus, 1, 0}, Case{"divide", &Divide, 3, 0}}) {
        SCOPED_TRACE(c.name);
        const std::optional<GlyphShape> small = ShapeOfSignature(Signature(*c.art, 2));
        const std::optional<GlyphShape> large = ShapeOfSignature(Signature(*c.art, 5));
        ASSERT_TRUE(small && large);
        EXPECT_EQ(small->pieces, c.pieces);
        EXPECT_EQ(small->holes, c.holes);
        EXPECT_EQ(large->pieces, c.pieces);
        EXPECT_EQ(large->holes, c.holes);
        EXPECT_EQ(small->width, 12);
        EXPECT_EQ(large->height, 30);
        EXPECT_LT(ShapeDistance(*small, *large), 0.03);
    }
}

TEST(GlyphShape, RefusesDescriptionsWithoutAPicture) {
    const Values uneven = {1, 2, 1, 0, 1, 3, 1, 0, -1};  // rows of 4 and 5 pixels
    const Values blank = {6, 0, 6, 0, -1};
    const Values unended = {1, 2, 1, 0, 1, 2, 1};
    for (const Values& v : {uneven, blank, unended, Values{}, Values{-1}})
        EXPECT_FALSE(ShapeOfSignature(v).has_value());
}

TEST(GlyphShape, PiecesOrHolesApartAreNotAlike) {
    const GlyphShape plus = *ShapeOfSignature(Signature(Plus, 3));
    const GlyphShape divide = *ShapeOfSignature(Signature(Divide, 3));
    EXPECT_EQ(ShapeDistance(plus, divide), NotAlike);
}

TEST(ShapeGlyphMatch, ReadsATaughtCharacterAtOtherSizes) {
    const ShapeGlyphMatch match(TaughtTable({{&Ring, 3, '0'}, {&Plus, 3, '+'}}));
    for (const int32_t k : {2, 3, 4, 7}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(match.Match(PuzzleGlyphSet, Signature(Ring, k)), '0');
        EXPECT_EQ(match.Match(PuzzleGlyphSet, Signature(Plus, k)), '+');
    }
}

TEST(ShapeGlyphMatch, LeavesUnknownWhatItCannotTell) {
    struct Case {
        const char* name;
        std::vector<Taught> taught;
        const Art* glyph;
        int32_t k;
    };
    const std::vector<Case> cases = {
        {"a character never taught, of another make", {{&Plus, 3, '+'}}, &Divide, 3},
        {"a character never taught, of the same make but another shape", {{&Plus, 3, '+'}}, &Bar, 3},
        {"two characters come close", {{&Ring, 3, '0'}, {&Notched, 3, '8'}}, &Ring, 4},
        {"the same picture taught as two characters", {{&Ring, 3, '0'}, {&Ring, 4, '8'}}, &Ring, 5},
        {"too much larger than anything taught", {{&Ring, 2, '0'}}, &Ring, 6},
        {"too much smaller than anything taught", {{&Ring, 6, '0'}}, &Ring, 2},
        {"a set nothing was taught for", {}, &Ring, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShapeGlyphMatch(TaughtTable(c.taught)).Match(PuzzleGlyphSet, Signature(*c.glyph, c.k)), UnknownGlyph);
    }
    EXPECT_EQ(ShapeGlyphMatch(TaughtTable({{&Ring, 3, '0'}})).Match(CounterGlyphSet, Signature(Ring, 3)), UnknownGlyph);
}

TEST(ShapeGlyphMatch, IndexAsksItOnlyWhenTheWalkFindsNothing) {
    // The table knows the ring at size 3 as "0"; the player taught it at size 2 as "8".
    const Values table = TaughtTable({{&Ring, 3, '0'}, {&Plus, 3, '+'}});
    const Values taught = TaughtTable({{&Ring, 2, '8'}, {&Bar, 3, '1'}});
    const GlyphIndex plain(table), withTaught(table, taught);
    // What the walk accepts stands.
    EXPECT_EQ(withTaught.Match(PuzzleGlyphSet, Signature(Ring, 3)), '0');
    EXPECT_EQ(withTaught.Match(PuzzleGlyphSet, Signature(Plus, 3)), '+');
    // What it does not, the taught shapes read; without them it stays unknown.
    EXPECT_EQ(withTaught.Match(PuzzleGlyphSet, Signature(Bar, 5)), '1');
    EXPECT_EQ(plain.Match(PuzzleGlyphSet, Signature(Bar, 5)), UnknownGlyph);
    EXPECT_EQ(withTaught.Match(PuzzleGlyphSet, Signature(Divide, 4)), UnknownGlyph);
}

}  // namespace
}  // namespace zandrel
