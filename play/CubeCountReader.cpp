// The cube-count round (code 9): every visible cube top is found by the front corner
// of its top face; the cubes below it are counted down to the background, less those
// whose own top shows lower in the column (they are counted on their own).
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>
#include <string>

#include "desktop/GameScreen.h"
#include "imaging/Checksum.h"
#include "imaging/ColorSearch.h"
#include "imaging/Drawing.h"
#include "imaging/Locate.h"
#include "imaging/TemplateSearch.h"
#include "play/RoundReaders.h"

namespace zandrel {

namespace {

// Relative to the origin (X, Y).
constexpr Rect PuzzleArea{-620, 41, -300, 300};   // checksum of the pile
constexpr Rect WorkingArea{-655, -37, -269, 338}; // where the pile stands
constexpr Rect HintArea{-246, 14, -67, 247};      // the keypad

constexpr ColorRef BackgroundLight = Rgb(252, 242, 241);
constexpr ColorRef BackgroundDark = Rgb(250, 229, 225);
constexpr int32_t BackgroundTolerance = 10;
constexpr int32_t MarkerTolerance = 5;

// Front corners of cube tops, in search order; the half-corner pictures sit 10 pixels
// beside the corner they stand for.
struct CubeMarker {
    int32_t id;
    int32_t shift;
};
constexpr CubeMarker Markers[] = {
    {184, 0},   {185, 0},  {186, 0},   {187, 0},  {188, 0},   {189, 0},  {190, 0},  // whole corners
    {191, -10}, {192, 10}, {193, -10}, {196, 10}, {194, -10}, {195, 10},            // half corners
    {198, -10}, {197, 10}, {199, -10}, {200, 10}, {204, -10}, {201, 10}, {202, 10},
};

// Corners of two different tops lie at least half a top apart (about 33 pixels across
// and 19 down for diagonal neighbours); matches closer than this are one corner.
constexpr Point SameCornerReach{16, 9};

constexpr int32_t ColumnStep = 40;      // one cube further down the column
// A cube's outline: its top face is a rhombus twice this wide and twice this high
// above the front corner.
constexpr int32_t CubeHalfWidth = 33;
constexpr int32_t TopFaceHalfHeight = 19;
// Anti-aliased edges reach a pixel or two past the outline; a few stray pixels are no
// cube.
constexpr int32_t OutlineSlack = 2;
constexpr int32_t UnexplainedPixels = 40;
constexpr int32_t HiddenTopStep = 38;   // one cube top further down
constexpr int32_t MaxSteps = 5;
// Each found corner is crossed out; a pile has far fewer cubes than this, so garbage
// on screen cannot keep the loop going.
constexpr int32_t MaxMarkers = 200;

bool IsBackground(const Picture& w, const Rect& r) {
    return CountColorInBitmapRect(w, BackgroundLight, r, BackgroundTolerance) > 0 ||
           CountColorInBitmapRect(w, BackgroundDark, r, BackgroundTolerance) > 0;
}

// The first marker found in the picture, shifted onto its corner.
bool FindMarker(const Picture& picture, Point& at) {
    for (const CubeMarker& m : Markers) {
        Point p;
        if (LocateResourceInBitmap(picture, m.id, p)) {
            at = Point{p.x + m.shift, p.y};
            return true;
        }
    }
    return false;
}

// A column of cubes as counted: the front corner of its top face and how many cubes it
// stands high.
struct Column {
    Point corner;
    int32_t height = 1;
};

// The outline of a column: its top face above the corner, its two side faces below.
bool InsideColumn(const Column& c, Point p) {
    const int32_t dx = std::abs(p.x - c.corner.x);
    if (dx > CubeHalfWidth + OutlineSlack) return false;
    // The top edges rise from the corner to the sides, the bottom edges likewise from
    // the lowest cube's bottom corner.
    const int32_t rise = (std::min(dx, CubeHalfWidth) * TopFaceHalfHeight) / CubeHalfWidth;
    const int32_t top = c.corner.y - 2 * TopFaceHalfHeight + rise;
    const int32_t bottom = c.corner.y + ColumnStep * c.height - rise;
    return p.y >= top - OutlineSlack && p.y <= bottom + OutlineSlack;
}

// Whether the counted columns cover every pixel of the pile: cubes where no counted
// column stands (a top the search missed, a stack seen from its side only) mean the
// count is short, and a short count is a wrong answer.
bool PileExplained(const Picture& u, const std::vector<Column>& columns) {
    int32_t unexplained = 0;
    for (int32_t y = 0; y < u.height(); ++y)
        for (int32_t x = 0; x < u.width(); ++x) {
            const ColorRef c = u.pixel(x, y);
            const auto near = [c](ColorRef shade) {
                return std::abs(int32_t(RedOf(c)) - RedOf(shade)) <= BackgroundTolerance &&
                       std::abs(int32_t(GreenOf(c)) - GreenOf(shade)) <= BackgroundTolerance &&
                       std::abs(int32_t(BlueOf(c)) - BlueOf(shade)) <= BackgroundTolerance;
            };
            if (near(BackgroundLight) || near(BackgroundDark)) continue;
            const Point p{x, y};
            if (std::none_of(columns.begin(), columns.end(), [&](const Column& col) { return InsideColumn(col, p); }))
                if (++unexplained > UnexplainedPixels) return false;
        }
    return true;
}

Rect Down(Rect r, int32_t by) { return Rect{r.left, r.top + by, r.right, r.bottom + by}; }

// The number of cubes in the pile: W is crossed out as corners are found, U stays
// clean for the hidden-top searches. Nothing when the pile goes past what the walk
// can count (a column that still shows cubes MaxSteps cubes down, or more corners
// than MaxMarkers): a count that stops short would be typed as a wrong answer.
std::optional<int32_t> CountCubes(Picture& w, const Picture& u) {
    const ScopedColorTolerance tolerance(MarkerTolerance);
    int32_t count = 0;
    std::vector<Point> corners;
    std::vector<Column> columns;
    Point m;
    for (int32_t found = 0; FindMarker(w, m); ++found) {
        if (found == MaxMarkers) return std::nullopt;
        DrawFrameOnBitmap(w, Rect{m.x - 5, m.y - 1, m.x + 5, m.y + 1});
        // A shaded top's edge looks alike along its length: a half-corner picture also
        // matches a few pixels from the corner. Such a match is the same top again.
        const bool seen = std::any_of(corners.begin(), corners.end(), [&](Point c) {
            return std::abs(c.x - m.x) <= SameCornerReach.x && std::abs(c.y - m.y) <= SameCornerReach.y;
        });
        if (seen) continue;
        corners.push_back(m);
        int32_t height = 1;
        Rect strip{m.x - 12, m.y + 59, m.x + 11, m.y + 70};
        if (!IsBackground(w, strip)) {
            bool reachedGround = false;
            for (int32_t k = 0; k < MaxSteps && !reachedGround; ++k) {
                ++count;
                ++height;
                strip = Down(strip, ColumnStep);
                reachedGround = IsBackground(w, strip);
            }
            if (!reachedGround) return std::nullopt;
            Rect top{m.x - 17, m.y + 23, m.x + 18, m.y + 44};
            for (int32_t k = 0; k < MaxSteps; ++k) {
                if (IsBackground(w, top)) break;
                Picture crop;
                CropBitmap(u, top, crop);
                Point hidden;
                if (FindMarker(crop, hidden)) --count;
                top = Down(top, HiddenTopStep);
            }
        }
        columns.push_back(Column{m, height});
        ++count;
    }
    if (!PileExplained(u, columns)) return std::nullopt;
    return count;
}

}  // namespace

void readCubeCountRound(GameScreen& screen, RoundData& round) {
    const Point o{screen.originX, screen.originY};
    const WindowHandle window = screen.gameWindow;
    round.clickList.clear();
    round.noAnswer.clear();
    round.roundChecksum = RegionChecksum(window, Offset(PuzzleArea, o), false);
    Picture w, u;
    CaptureRect(window, Offset(WorkingArea, o), w, false);
    CaptureRect(window, Offset(WorkingArea, o), u, false);
    const std::optional<int32_t> count = CountCubes(w, u);
    // No corner found, or a pile the walk cannot count: no answer.
    if (!count) round.noAnswer = "a pile the count cannot follow: too deep, or cubes no counted column explains";
    else if (*count <= 0) round.noAnswer = "no cube found";
    else enterKeys(screen, round, std::to_string(*count), GameType::CubeCount);
    screen.captureSnapshot(Offset(HintArea, o));
    if (round.roundChecksum != round.lastChecksumCubes) round.clickList.clear();
    round.lastChecksumCubes = round.roundChecksum;
}

}  // namespace zandrel
