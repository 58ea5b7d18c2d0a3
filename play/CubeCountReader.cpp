// The cube-count round (code 9): every visible cube top is found by the front corner
// of its top face; the cubes below it are counted down to the background, less those
// whose own top shows lower in the column (they are counted on their own).
#include <optional>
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

constexpr int32_t ColumnStep = 40;      // one cube further down the column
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

Rect Down(Rect r, int32_t by) { return Rect{r.left, r.top + by, r.right, r.bottom + by}; }

// The number of cubes in the pile: W is crossed out as corners are found, U stays
// clean for the hidden-top searches. Nothing when the pile goes past what the walk
// can count (a column that still shows cubes MaxSteps cubes down, or more corners
// than MaxMarkers): a count that stops short would be typed as a wrong answer.
std::optional<int32_t> CountCubes(Picture& w, const Picture& u) {
    const ScopedColorTolerance tolerance(MarkerTolerance);
    int32_t count = 0;
    Point m;
    for (int32_t found = 0; FindMarker(w, m); ++found) {
        if (found == MaxMarkers) return std::nullopt;
        DrawFrameOnBitmap(w, Rect{m.x - 5, m.y - 1, m.x + 5, m.y + 1});
        Rect strip{m.x - 12, m.y + 59, m.x + 11, m.y + 70};
        if (!IsBackground(w, strip)) {
            bool reachedGround = false;
            for (int32_t k = 0; k < MaxSteps && !reachedGround; ++k) {
                ++count;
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
        ++count;
    }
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
    if (!count) round.noAnswer = "a pile deeper than the count can follow";
    else if (*count <= 0) round.noAnswer = "no cube found";
    else enterKeys(screen, round, std::to_string(*count), GameType::CubeCount);
    screen.captureSnapshot(Offset(HintArea, o));
    if (round.roundChecksum != round.lastChecksumCubes) round.clickList.clear();
    round.lastChecksumCubes = round.roundChecksum;
}

}  // namespace zandrel
