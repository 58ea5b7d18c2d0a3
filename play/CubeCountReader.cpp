// The cube-count round: every visible cube top is found by the front corner
// of its top face; each is the top of a stack standing on the floor, whose height
// follows from how far above the floor the corner lies. The stacks found must draw the
// pile as it shows, or nothing is answered.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>
#include <string>

#include "imaging/Checksum.h"
#include "imaging/Drawing.h"
#include "imaging/TemplateSearch.h"
#include "play/RoundReaders.h"
#include "play/TypedAnswer.h"

namespace zandrel {

namespace {

// Relative to the origin.
constexpr Rect PuzzleArea{-620, 41, -300, 300};   // checksum of the pile
constexpr Rect WorkingArea{-655, -37, -269, 338}; // where the pile stands
constexpr Rect HintArea{-246, 14, -67, 247};      // the keypad

constexpr ColorRef BackgroundLight = Rgb(252, 242, 241);
constexpr ColorRef BackgroundDark = Rgb(250, 229, 225);
constexpr int32_t BackgroundTolerance = 10;
constexpr int32_t MarkerTolerance = 5;

// Front corners of cube tops, in search order; the half-corner pictures sit 10 pixels
// beside the corner they stand for. The game's pictures have no right half of the
// grey cubes' corner; ours is searched last.
struct CubeMarker {
    Template corner;
    int32_t shift;
};
constexpr int32_t RightHalf = -10;
constexpr int32_t LeftHalf = 10;
constexpr CubeMarker Markers[] = {
    {Template::CubeCornerBlue, 0},   {Template::CubeCornerGreen, 0}, {Template::CubeCornerOrange, 0},
    {Template::CubeCornerPurple, 0}, {Template::CubeCornerTeal, 0},  {Template::CubeCornerRed, 0},
    {Template::CubeCornerGrey, 0},
    {Template::CubeRightHalfBlue, RightHalf},   {Template::CubeLeftHalfBlue, LeftHalf},
    {Template::CubeRightHalfGreen, RightHalf},  {Template::CubeLeftHalfGreen, LeftHalf},
    {Template::CubeRightHalfOrange, RightHalf}, {Template::CubeLeftHalfOrange, LeftHalf},
    {Template::CubeRightHalfPurple, RightHalf}, {Template::CubeLeftHalfPurple, LeftHalf},
    {Template::CubeRightHalfTeal, RightHalf},   {Template::CubeLeftHalfTeal, LeftHalf},
    {Template::CubeRightHalfRed, RightHalf},    {Template::CubeLeftHalfRed, LeftHalf},
    {Template::CubeLeftHalfGrey, LeftHalf},
    {Template::CubeRightHalfGrey, RightHalf},
};

// Corners of two different tops lie at least half a top apart (about 33 pixels across
// and 19 down for diagonal neighbours); matches closer than this are one corner.
constexpr Point SameCornerReach{16, 9};

bool SameCorner(Point a, Point b) {
    return std::abs(a.x - b.x) <= SameCornerReach.x && std::abs(a.y - b.y) <= SameCornerReach.y;
}

constexpr int32_t ColumnStep = 40;      // one cube further down the column
// A cube's outline: its top face is a rhombus twice this wide and twice this high
// above the front corner.
constexpr int32_t CubeHalfWidth = 33;
constexpr int32_t TopFaceHalfHeight = 19;
// Anti-aliased edges reach a pixel or two past the outline; a few stray pixels are no
// cube.
constexpr int32_t OutlineSlack = 2;
constexpr int32_t StrayPixels = 40;
constexpr int32_t StrayEdges = 30;
// Colour levels between neighbours on one face: faces are shaded smoothly.
constexpr int32_t EdgeStep = 8;
// Hue between the faces of one cube: its shades stay within a few degrees.
constexpr double MaxSideHueDegrees = 25;
// Each found corner is crossed out; a pile has far fewer cubes than this, so garbage
// on screen cannot keep the loop going.
constexpr int32_t MaxMarkers = 200;

bool IsBackgroundColor(ColorRef c) {
    const auto near = [c](ColorRef shade) {
        return std::abs(int32_t(RedOf(c)) - RedOf(shade)) <= BackgroundTolerance &&
               std::abs(int32_t(GreenOf(c)) - GreenOf(shade)) <= BackgroundTolerance &&
               std::abs(int32_t(BlueOf(c)) - BlueOf(shade)) <= BackgroundTolerance;
    };
    return near(BackgroundLight) || near(BackgroundDark);
}

// The unmarked picture of the pile, with its background shades found once: the checks
// below look at each pixel many times.
class PileView {
public:
    explicit PileView(const Picture& picture)
        : width_(picture.width()), height_(picture.height()), color_(size_t(width_) * size_t(height_)), background_(color_.size()) {
        for (int32_t y = 0; y < height_; ++y)
            for (int32_t x = 0; x < width_; ++x) {
                color_[index(x, y)] = picture.pixel(x, y);
                background_[index(x, y)] = IsBackgroundColor(color_[index(x, y)]);
            }
    }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    ColorRef color(int32_t x, int32_t y) const { return at(x, y); }
    // Outside the picture reads black: no background.
    bool isBackground(int32_t x, int32_t y) const { return inside(x, y) && background_[index(x, y)]; }
    // A step in colour to the right or below.
    bool isEdge(int32_t x, int32_t y) const {
        const ColorRef here = at(x, y);
        return step(here, at(x + 1, y)) > EdgeStep || step(here, at(x, y + 1)) > EdgeStep;
    }
    // A step in colour between neighbours within two pixels: the game's edges may fall
    // a pixel or two from the outline's.
    bool isEdgeNear(int32_t x, int32_t y) const {
        for (int32_t ny = y - 2; ny <= y + 2; ++ny)
            for (int32_t nx = x - 2; nx <= x + 2; ++nx)
                if (isEdge(nx, ny)) return true;
        return false;
    }

private:
    static int32_t step(ColorRef a, ColorRef b) {
        return std::max(std::max(std::abs(int32_t(RedOf(a)) - RedOf(b)), std::abs(int32_t(GreenOf(a)) - GreenOf(b))),
                        std::abs(int32_t(BlueOf(a)) - BlueOf(b)));
    }
    bool inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    size_t index(int32_t x, int32_t y) const { return size_t(y) * size_t(width_) + size_t(x); }
    ColorRef at(int32_t x, int32_t y) const { return inside(x, y) ? color_[index(x, y)] : ColorRef(0); }

    int32_t width_, height_;
    std::vector<ColorRef> color_;
    std::vector<uint8_t> background_;
};

// Whether the template's centre fits exactly at p.
bool MarkerAt(const Picture& picture, const SearchTemplate& templ, Point p) {
    const Rect place{p.x - templ.width() / 2, p.y - templ.height() / 2, p.x - templ.width() / 2 + templ.width() - 1,
                     p.y - templ.height() / 2 + templ.height() - 1};
    return FindTemplate(picture, place, templ, MatchRule{MarkerTolerance, 0}).has_value();
}

// The first marker found in the picture, shifted onto its corner. A half corner shows
// one top edge, whose shading looks alike along its length, so the search's first
// match may lie a step or two up the edge: the match is slid down the edge as long as
// the picture still fits, to the corner where the edge turns.
bool FindMarker(const Picture& picture, const TemplateSet& templates, Point& at, int32_t& shift) {
    constexpr int32_t MaxSlide = 4;
    for (const CubeMarker& m : Markers) {
        const SearchTemplate& templ = templates[m.corner];
        const std::optional<Point> found = FindTemplate(picture, templ, MatchRule{MarkerTolerance, 0});
        if (!found) continue;
        Point p = *found;
        if (m.shift != 0) {
            const Point down{m.shift < 0 ? -2 : 2, 1};
            for (int32_t t = 0; t < MaxSlide; ++t) {
                const Point next{p.x + down.x, p.y + down.y};
                if (!MarkerAt(picture, templ, next)) break;
                p = next;
            }
        }
        at = Point{p.x + m.shift, p.y};
        shift = m.shift;
        return true;
    }
    return false;
}

// A column of cubes standing on the floor: the front corner of its top face and how
// many cubes it stands high.
struct Column {
    Point corner;
    int32_t height = 1;
};

// The outline of a column, widened by slack (narrowed when negative): its top face
// above the corner, its two side faces below.
bool InsideColumn(const Column& c, Point p, int32_t slack) {
    const int32_t dx = std::abs(p.x - c.corner.x);
    if (dx > CubeHalfWidth + slack) return false;
    // The top edges rise from the corner to the sides, the bottom edges likewise from
    // the lowest cube's bottom corner.
    const int32_t rise = (std::min(dx, CubeHalfWidth) * TopFaceHalfHeight) / CubeHalfWidth;
    const int32_t top = c.corner.y - 2 * TopFaceHalfHeight + rise;
    const int32_t bottom = c.corner.y + ColumnStep * c.height - rise;
    return p.y >= top - slack && p.y <= bottom + slack;
}

// Cube pixels outside every column: a top the search missed, a stack seen from its
// side only.
std::vector<Point> UnexplainedPixels(const PileView& u, const std::vector<Column>& columns, const Rect& area) {
    const Rect r{std::max(0, area.left), std::max(0, area.top), std::min(u.width() - 1, area.right), std::min(u.height() - 1, area.bottom)};
    if (r.right < r.left || r.bottom < r.top) return {};
    const int32_t w = r.right - r.left + 1;
    std::vector<uint8_t> explained(size_t(w) * size_t(r.bottom - r.top + 1), 0);
    for (const Column& c : columns)
        for (int32_t y = std::max(r.top, c.corner.y - 2 * TopFaceHalfHeight - OutlineSlack);
             y <= std::min(r.bottom, c.corner.y + ColumnStep * c.height + OutlineSlack); ++y)
            for (int32_t x = std::max(r.left, c.corner.x - CubeHalfWidth - OutlineSlack);
                 x <= std::min(r.right, c.corner.x + CubeHalfWidth + OutlineSlack); ++x)
                if (InsideColumn(c, Point{x, y}, OutlineSlack)) explained[size_t(y - r.top) * size_t(w) + size_t(x - r.left)] = 1;
    std::vector<Point> unexplained;
    for (int32_t y = r.top; y <= r.bottom; ++y)
        for (int32_t x = r.left; x <= r.right; ++x)
            if (!explained[size_t(y - r.top) * size_t(w) + size_t(x - r.left)] && !u.isBackground(x, y))
                unexplained.push_back(Point{x, y});
    return unexplained;
}

Rect Whole(const PileView& u) { return Rect{0, 0, u.width() - 1, u.height() - 1}; }

// Whether the columns stand only where cubes show: background inside one means a
// column counted taller than it stands.
bool NoBackgroundInside(const PileView& u, const std::vector<Column>& columns) {
    int32_t background = 0;
    for (const Column& c : columns)
        for (int32_t y = c.corner.y - 2 * TopFaceHalfHeight; y <= c.corner.y + ColumnStep * c.height; ++y)
            for (int32_t x = c.corner.x - CubeHalfWidth; x <= c.corner.x + CubeHalfWidth; ++x)
                if (InsideColumn(c, Point{x, y}, -OutlineSlack) && u.isBackground(x, y))
                    if (++background > StrayPixels) return false;
    return true;
}

// Which face of a cube with its top's front corner at c covers p: 0 top, 1 left,
// 2 right, -1 none.
int32_t CubeFaceAt(Point c, Point p) {
    const int32_t dx = p.x - c.x, dy = p.y - c.y;
    if (std::abs(dx) > CubeHalfWidth) return -1;
    if (std::abs(dx) * TopFaceHalfHeight + std::abs(dy + TopFaceHalfHeight) * CubeHalfWidth <=
        TopFaceHalfHeight * CubeHalfWidth)
        return 0;
    // Side faces: from the top edge that rises from the corner, one step down.
    const int32_t up = -(std::abs(dx) * TopFaceHalfHeight) / CubeHalfWidth;
    if (dy < up || dy > up + ColumnStep) return -1;
    return dx < 0 ? 1 : 2;
}

// The faces of the counted cubes as the game paints them over a rectangle: back to
// front (the floor further down is nearer), each stack from the bottom cube up. Each
// pixel holds cube * 3 + face, or -1 where no counted cube shows.
class FaceMap {
public:
    FaceMap(const std::vector<Column>& columns, int32_t left, int32_t top, int32_t right, int32_t bottom)
        : left_(left), top_(top), right_(right), bottom_(bottom), span_(right - left + 1),
          face_(right < left || bottom < top ? 0 : size_t(span_) * size_t(bottom - top + 1), -1),
          topCube_(columns.size(), 0) {
        if (face_.empty()) return;
        std::vector<size_t> order(columns.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        const auto floorOf = [&](size_t i) { return columns[i].corner.y + ColumnStep * columns[i].height; };
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return floorOf(a) < floorOf(b); });
        int32_t cube = 0;
        for (size_t i : order) {
            const Column& col = columns[i];
            for (int32_t k = col.height - 1; k >= 0; --k, ++cube) {
                const Point c{col.corner.x, col.corner.y + ColumnStep * k};
                for (int32_t y = std::max(top, c.y - 2 * TopFaceHalfHeight); y <= std::min(bottom, c.y + ColumnStep); ++y)
                    for (int32_t x = std::max(left, c.x - CubeHalfWidth); x <= std::min(right, c.x + CubeHalfWidth); ++x) {
                        const int32_t f = CubeFaceAt(c, Point{x, y});
                        if (f >= 0) face_[size_t(y - top) * size_t(span_) + size_t(x - left)] = cube * 3 + f;
                    }
            }
            topCube_[i] = cube - 1;
        }
    }
    int32_t at(int32_t x, int32_t y) const {
        return x < left_ || y < top_ || x > right_ || y > bottom_ ? -1 : face_[size_t(y - top_) * size_t(span_) + size_t(x - left_)];
    }
    // Whether the face at (x, y) also covers the pixels `margin` away in every direction.
    bool inside(int32_t x, int32_t y, int32_t margin) const {
        const int32_t f = at(x, y);
        for (int32_t ny = -margin; ny <= margin + 1; ny += margin)
            for (int32_t nx = -margin; nx <= margin + 1; nx += margin)
                if (at(x + nx, y + ny) != f) return false;
        return true;
    }
    // The cube at the top of column i.
    int32_t topCube(size_t i) const { return topCube_[i]; }

private:
    int32_t left_, top_, right_, bottom_, span_;
    std::vector<int32_t> face_;
    std::vector<int32_t> topCube_;
};

// Where the faces of the counted cubes do not show as drawn: each face is shaded
// smoothly, so a sharp step in colour well inside one is the edge of a cube no stack
// accounts for (a stack whose top hides behind the corner of the one in front), and
// two faces meet only along an edge.
std::vector<Point> UnevenPixels(const PileView& u, const std::vector<Column>& columns, const Rect& area) {
    constexpr int32_t FaceMargin = 2;    // pixels kept clear of a face's own edges
    const int32_t width = u.width(), height = u.height();
    // Faces are needed only in the area and the few pixels its checks look beyond.
    const int32_t left = std::max(0, area.left - 4), top = std::max(0, area.top - 4);
    const int32_t right = std::min(width - 1, area.right + 4), bottom = std::min(height - 1, area.bottom + 4);
    if (right < left || bottom < top) return {};
    const FaceMap faces(columns, left, top, right, bottom);
    std::vector<Point> uneven;
    for (int32_t y = std::max(0, area.top); y <= std::min(height - 1, area.bottom); ++y)
        for (int32_t x = std::max(0, area.left); x <= std::min(width - 1, area.right); ++x) {
            const int32_t f = faces.at(x, y);
            if (f < 0) continue;
            // Where two counted faces meet, the picture shows an edge too: a stack counted
            // where the cubes run on unbroken is not there.
            const int32_t right = faces.at(x + 1, y), below = faces.at(x, y + 1);
            if (((right >= 0 && right != f) || (below >= 0 && below != f)) && !u.isEdgeNear(x, y)) {
                uneven.push_back(Point{x, y});
                continue;
            }
            if (faces.inside(x, y, FaceMargin) && u.isEdge(x, y)) uneven.push_back(Point{x, y});
        }
    return uneven;
}

// Where the cubes end below a corner, straight down its pixel column: the first
// background row. Every stack's outline crosses the corners' pixel columns at its
// bottom corners, which lie on the floor; nothing when the picture ends first.
std::optional<int32_t> FloorBelow(const PileView& u, Point corner) {
    for (int32_t y = corner.y; y < u.height(); ++y)
        if (u.isBackground(corner.x, y)) return y;
    return std::nullopt;
}

int32_t Modulo(int32_t a, int32_t m) { return ((a % m) + m) % m; }

// The floor rows of all stacks agree modulo one top-face step, since the floor rises
// one half top from each place to the one behind it. Nothing when they disagree: a
// corner is not where a top's corner stands.
std::optional<int32_t> FloorPhase(const PileView& u, const std::vector<Point>& corners) {
    std::optional<int32_t> phase;
    for (const Point& c : corners) {
        const std::optional<int32_t> floor = FloorBelow(u, c);
        if (!floor) continue;
        const int32_t p = Modulo(*floor, TopFaceHalfHeight);
        if (phase && *phase != p) return std::nullopt;
        phase = p;
    }
    return phase;
}

// A stack whose top's corner is at row y stands on the floor ColumnStep rows per cube
// lower; the floor's phase leaves one height below TopFaceHalfHeight cubes. Nothing
// when no height fits within the picture.
std::optional<int32_t> StackHeight(const PileView& u, Point corner, int32_t floorPhase) {
    for (int32_t h = 1; h < TopFaceHalfHeight; ++h) {
        const int32_t floor = corner.y + ColumnStep * h;
        if (floor > u.height()) return std::nullopt;
        if (Modulo(floor, TopFaceHalfHeight) == floorPhase) return h;
    }
    return std::nullopt;
}

// A half corner shows one top edge, and its picture fits a few pixels up or down that
// edge. Tops of one group stand one cube width apart across the screen, so the nearest
// whole corner across gives the half corner's column, and the edge its row. Groups
// stand apart by other widths: a whole corner further across may belong to another.
// Half corners with no whole corner near, or two as near that disagree, stay where
// they were found.
void SnapHalfCorners(std::vector<Point>& corners, const std::vector<int32_t>& shifts) {
    constexpr int32_t GroupReach = 5 * CubeHalfWidth;
    constexpr int32_t SnapReach = 8;
    for (size_t i = 0; i < corners.size(); ++i) {
        if (shifts[i] == 0) continue;
        std::optional<int32_t> column;
        int32_t nearest = GroupReach + 1;
        bool agree = true;
        for (size_t j = 0; j < corners.size(); ++j) {
            const int32_t dx = corners[i].x - corners[j].x;
            if (shifts[j] != 0 || std::abs(dx) > nearest) continue;
            const int32_t steps = (dx + (dx >= 0 ? CubeHalfWidth / 2 : -CubeHalfWidth / 2)) / CubeHalfWidth;
            const int32_t x = corners[j].x + steps * CubeHalfWidth;
            const std::optional<int32_t> here = std::abs(x - corners[i].x) <= SnapReach ? std::optional<int32_t>(x) : std::nullopt;
            if (std::abs(dx) < nearest) {
                nearest = std::abs(dx);
                agree = true;
                column = here;
            } else {
                agree = agree && here == column;
            }
        }
        if (!column || !agree) continue;
        // The right half's edge rises to the right of the corner, the left half's to the
        // left.
        const int32_t side = shifts[i] < 0 ? 1 : -1;
        const int32_t along = side * (corners[i].x - *column) * TopFaceHalfHeight;
        corners[i] = Point{*column, corners[i].y + (along + (along >= 0 ? CubeHalfWidth / 2 : -CubeHalfWidth / 2)) / CubeHalfWidth};
    }
}

// The largest difference in hue (degrees) between the top face of a column's top cube
// and a side face of that cube, where both show with colour enough to have a hue
// (faces of grey cubes have none). The game shades each cube's faces from one colour, so
// a side of another hue belongs to other cubes: a column counted taller than it
// stands, where lower stacks around it show their sides.
double SideHueDifference(const PileView& u, const std::vector<Column>& columns) {
    constexpr int32_t FaceMargin = 2;
    constexpr int32_t MinPixels = 20;
    constexpr double MinChroma = 40;
    const FaceMap faces(columns, 0, 0, u.width() - 1, u.height() - 1);
    double worst = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        const Point c = columns[i].corner;
        const int32_t cube = faces.topCube(i);
        std::array<std::array<double, 3>, 3> sum{};
        std::array<int32_t, 3> count{};
        for (int32_t y = c.y - 2 * TopFaceHalfHeight; y <= c.y + ColumnStep; ++y)
            for (int32_t x = c.x - CubeHalfWidth; x <= c.x + CubeHalfWidth; ++x) {
                const int32_t f = faces.at(x, y);
                if (f < cube * 3 || f > cube * 3 + 2 || !faces.inside(x, y, FaceMargin)) continue;
                const ColorRef p = u.color(x, y);
                const size_t k = size_t(f - cube * 3);
                sum[k][0] += RedOf(p);
                sum[k][1] += GreenOf(p);
                sum[k][2] += BlueOf(p);
                ++count[k];
            }
        if (count[0] < MinPixels) continue;
        // Hue in degrees, and whether the face has colour enough to have one.
        const auto hueOf = [&](size_t k, double& degrees) {
            const double r = sum[k][0] / count[k], g = sum[k][1] / count[k], b = sum[k][2] / count[k];
            const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
            if (hi - lo < MinChroma) return false;
            double h = hi == r ? (g - b) / (hi - lo) : hi == g ? 2 + (b - r) / (hi - lo) : 4 + (r - g) / (hi - lo);
            degrees = std::fmod(h * 60 + 360, 360);
            return true;
        };
        double top = 0;
        if (!hueOf(0, top)) continue;
        for (size_t side = 1; side <= 2; ++side) {
            double h = 0;
            if (count[side] < MinPixels || !hueOf(side, h)) continue;
            const double d = std::fabs(h - top);
            worst = std::max(worst, std::min(d, 360 - d));
        }
    }
    return worst;
}

// Whether another stack could stand with its top's corner hidden by a counted top:
// at a side corner of that top or at its far corner, or two rows below one. Such a top
// shows only between the counted cubes, and where its edges fall on theirs the picture
// fits it as well as it fits the counted pile: then the pile is not answered. A stack
// that would show no more than a sliver is no cube a player counts.
bool AnotherTopFits(const PileView& u, const std::vector<Column>& columns, int32_t phase) {
    constexpr int32_t ShownPixels = 30;
    constexpr Point Corners[] = {{-CubeHalfWidth, -TopFaceHalfHeight}, {CubeHalfWidth, -TopFaceHalfHeight},
                                 {-CubeHalfWidth, 2 - TopFaceHalfHeight}, {CubeHalfWidth, 2 - TopFaceHalfHeight},
                                 {0, -2 * TopFaceHalfHeight}, {0, 2 - 2 * TopFaceHalfHeight}};
    for (const Column& c : columns)
        for (const Point& at : Corners) {
            const Point corner{c.corner.x + at.x, c.corner.y + at.y};
            const bool known =
                std::any_of(columns.begin(), columns.end(), [&](const Column& k) { return SameCorner(k.corner, corner); });
            if (known) continue;
            const std::optional<int32_t> height = StackHeight(u, corner, phase);
            if (!height) continue;
            const Column hidden{corner, *height};
            if (!NoBackgroundInside(u, {hidden})) continue;
            const int32_t floor = corner.y + ColumnStep * *height;
            int32_t shown = 0;
            for (int32_t y = corner.y - 2 * TopFaceHalfHeight; y <= floor && shown <= ShownPixels; ++y)
                for (int32_t x = corner.x - CubeHalfWidth; x <= corner.x + CubeHalfWidth; ++x) {
                    const Point p{x, y};
                    if (!InsideColumn(hidden, p, 0)) continue;
                    const bool covered = std::any_of(columns.begin(), columns.end(), [&](const Column& k) {
                        return k.corner.y + ColumnStep * k.height > floor && InsideColumn(k, p, 0);
                    });
                    if (!covered) ++shown;
                }
            if (shown <= ShownPixels) continue;
            const Rect box{corner.x - CubeHalfWidth - 3, corner.y - 2 * TopFaceHalfHeight - 3, corner.x + CubeHalfWidth + 3, floor + 3};
            std::vector<Column> tried = columns;
            tried.push_back(hidden);
            const size_t without = UnexplainedPixels(u, columns, box).size() + UnevenPixels(u, columns, box).size();
            const size_t with = UnexplainedPixels(u, tried, box).size() + UnevenPixels(u, tried, box).size();
            if (with <= without) return true;
        }
    return false;
}

// Where a hidden top's corner may stand from a corner of a cube in front: straight
// behind it, and behind it to either side. The corner is inferred, not seen: a stack
// one row nearer and one cube taller puts its corner two rows higher, one a row further
// back and a cube lower two rows lower, and all three stand on the same floor lattice.
constexpr Point HiddenCornerSteps[] = {{0, -2 * TopFaceHalfHeight}, {-CubeHalfWidth, -TopFaceHalfHeight}, {CubeHalfWidth, -TopFaceHalfHeight}};
constexpr int32_t LatticeRows[] = {0, -2, 2};   // as tall, a cube taller, a cube lower

// Cube pixels that the columns leave unexplained or show uneven within a rectangle.
size_t MissesIn(const PileView& u, const std::vector<Column>& columns, const Rect& box) {
    return UnexplainedPixels(u, columns, box).size() + UnevenPixels(u, columns, box).size();
}

// The rectangle a column changes when added to the pile, with the few pixels around
// its outline that the checks look at.
Rect ColumnBox(const Column& c) {
    constexpr int32_t Reach = OutlineSlack + 4;
    return Rect{c.corner.x - CubeHalfWidth - Reach, c.corner.y - 2 * TopFaceHalfHeight - Reach, c.corner.x + CubeHalfWidth + Reach,
                c.corner.y + ColumnStep * c.height + Reach};
}

// Finds the misses anew within a rectangle, where a column was added or taken away;
// those outside stay as they were.
void RecheckIn(const PileView& u, const std::vector<Column>& columns, const Rect& box, std::vector<Point>& unexplained,
               std::vector<Point>& uneven) {
    const auto inBox = [&](Point p) { return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom; };
    unexplained.erase(std::remove_if(unexplained.begin(), unexplained.end(), inBox), unexplained.end());
    uneven.erase(std::remove_if(uneven.begin(), uneven.end(), inBox), uneven.end());
    const std::vector<Point> moreUnexplained = UnexplainedPixels(u, columns, box), moreUneven = UnevenPixels(u, columns, box);
    unexplained.insert(unexplained.end(), moreUnexplained.begin(), moreUnexplained.end());
    uneven.insert(uneven.end(), moreUneven.begin(), moreUneven.end());
}

// How closely a stack added to the counted ones fits the picture at its outline, with
// no slack: background where its cubes show, and cube pixels outside every column.
// Stacks at one corner a row or two apart differ along the edges of their top face.
size_t OutlineMisfit(const PileView& u, const std::vector<Column>& columns, const Column& added) {
    std::vector<Column> with = columns;
    with.push_back(added);
    const Rect box = ColumnBox(added);
    const FaceMap faces(with, box.left, box.top, box.right, box.bottom);
    const int32_t last = faces.topCube(with.size() - 1) * 3 + 2, first = last - 3 * added.height + 1;
    size_t misfit = 0;
    for (int32_t y = box.top; y <= box.bottom; ++y)
        for (int32_t x = box.left; x <= box.right; ++x) {
            const int32_t f = faces.at(x, y);
            if (f >= first && f <= last) misfit += u.isBackground(x, y) ? 1 : 0;
            else if (f < 0) misfit += u.isBackground(x, y) || x < 0 || y < 0 || x >= u.width() || y >= u.height() ? 0 : 1;
        }
    return misfit;
}

enum class Inference { None, Added, Ambiguous };

// Adds the stack, among those whose top's corner may hide behind the counted cubes,
// that makes the pile show as drawn best, if any makes it show better than without.
// Only where the top face such a stack would show holds cube pixels no column explains
// or edges inside a counted face may a top stand. When two stacks at one corner, a
// row or two apart, draw the pile equally well, the count cannot be told.
Inference InferHiddenTop(const PileView& u, int32_t phase, std::vector<Column>& columns, const std::vector<Point>& unexplained,
                         const std::vector<Point>& uneven) {
    std::vector<Column> tried;
    for (size_t i = 0; i < columns.size(); ++i)
        for (int32_t level = 0; level < columns[i].height; ++level)
            for (const Point& step : HiddenCornerSteps)
                for (const int32_t row : LatticeRows) {
                    const Point corner{columns[i].corner.x + step.x, columns[i].corner.y + ColumnStep * level + step.y + row};
                    const auto same = [&](const Column& c) { return SameCorner(c.corner, corner); };
                    if (std::any_of(columns.begin(), columns.end(), same)) continue;
                    if (std::any_of(tried.begin(), tried.end(), [&](const Column& c) { return c.corner.x == corner.x && c.corner.y == corner.y; }))
                        continue;
                    const auto onTop = [&](Point p) { return CubeFaceAt(corner, p) == 0; };
                    if (std::none_of(unexplained.begin(), unexplained.end(), onTop) && std::none_of(uneven.begin(), uneven.end(), onTop))
                        continue;
                    const std::optional<int32_t> height = StackHeight(u, corner, phase);
                    if (!height) continue;
                    // Two stacks never stand on one place of the floor.
                    const Point floor{corner.x, corner.y + ColumnStep * *height};
                    const auto sameFloor = [&](const Column& c) { return SameCorner(Point{c.corner.x, c.corner.y + ColumnStep * c.height}, floor); };
                    if (std::none_of(columns.begin(), columns.end(), sameFloor)) tried.push_back(Column{corner, *height});
                }
    std::optional<size_t> best;
    std::vector<std::ptrdiff_t> gain(tried.size(), 0);
    std::vector<Column> with = columns;
    with.emplace_back();
    for (size_t k = 0; k < tried.size(); ++k) {
        with.back() = tried[k];
        const Rect box = ColumnBox(tried[k]);
        const auto inBox = [&](Point p) { return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom; };
        const auto before = std::count_if(unexplained.begin(), unexplained.end(), inBox) + std::count_if(uneven.begin(), uneven.end(), inBox);
        gain[k] = std::ptrdiff_t(before) - std::ptrdiff_t(MissesIn(u, with, box));
        if (gain[k] > 0 && (!best || gain[k] > gain[*best])) best = k;
    }
    if (!best) return Inference::None;
    // Stacks at one corner a row or two apart explain nearly the same pixels: the
    // checks above allow a pixel or two at every edge, so their gains differ by a few
    // pixels either way. Those that come that close are told apart by their outline; if
    // the two that fit it best fit it alike, the count cannot be told.
    constexpr std::ptrdiff_t GainSlack = 16;
    constexpr size_t OutlineMargin = 8;
    std::vector<std::pair<size_t, size_t>> rivals;   // misfit, index
    for (size_t k = 0; k < tried.size(); ++k)
        if (k == *best || (gain[k] > 0 && gain[*best] - gain[k] <= GainSlack && SameCorner(tried[k].corner, tried[*best].corner)))
            rivals.emplace_back(OutlineMisfit(u, columns, tried[k]), k);
    std::sort(rivals.begin(), rivals.end());
    if (rivals.size() > 1 && rivals[1].first < rivals[0].first + OutlineMargin) return Inference::Ambiguous;
    best = rivals[0].second;
    columns.push_back(tried[*best]);
    return Inference::Added;
}

// The number of cubes in the pile: W is crossed out as corners are found, U stays
// clean for measuring. Every stack stands on the floor; the height of one with a
// visible top follows from its corner's row and the floor's. Nothing when the pile
// cannot be drawn again from the stacks found (a hidden top, a stack taller than
// the picture, stray corners), or more corners than MaxMarkers show: a wrong count
// would be typed as a wrong answer.
std::optional<int32_t> CountCubes(Picture& w, const Picture& unmarked, const TemplateSet& templates) {
    const PileView u(unmarked);
    std::vector<Point> corners;
    std::vector<int32_t> shifts;
    Point m;
    int32_t shift = 0;
    for (int32_t found = 0; FindMarker(w, templates, m, shift); ++found) {
        if (found == MaxMarkers) return std::nullopt;
        CrossOut(w, Rect{m.x - 5, m.y - 1, m.x + 5, m.y + 1});
        // A shaded top's edge looks alike along its length: a half-corner picture also
        // matches a few pixels from the corner. Such a match is the same top again.
        const bool seen = std::any_of(corners.begin(), corners.end(), [&](Point c) { return SameCorner(c, m); });
        if (!seen) {
            corners.push_back(m);
            shifts.push_back(shift);
        }
    }
    if (corners.empty()) return 0;
    SnapHalfCorners(corners, shifts);
    const std::optional<int32_t> phase = FloorPhase(u, corners);
    if (!phase) return std::nullopt;
    std::vector<Column> columns;
    for (const Point& c : corners) {
        const std::optional<int32_t> height = StackHeight(u, c, *phase);
        if (!height) return std::nullopt;
        columns.push_back(Column{c, *height});
    }
    // A top whose front corner hides behind cubes nearer the viewer (straight behind a
    // stack as tall, or beside and behind one) shows only its back. Such tops are added
    // one at a time, the one that explains most first, and looked behind in turn.
    std::vector<Point> unexplained = UnexplainedPixels(u, columns, Whole(u));
    std::vector<Point> uneven = UnevenPixels(u, columns, Whole(u));
    while (columns.size() < size_t(MaxMarkers) && (unexplained.size() > size_t(StrayPixels) || uneven.size() > size_t(StrayEdges))) {
        const Inference added = InferHiddenTop(u, *phase, columns, unexplained, uneven);
        if (added == Inference::Ambiguous) return std::nullopt;
        if (added == Inference::None) break;
        RecheckIn(u, columns, ColumnBox(columns.back()), unexplained, uneven);
    }
    // A top kept early may have explained what a later one explains better: one that
    // the pile shows as well drawn without cannot be told from cubes behind others, and
    // one it shows better drawn without is not there.
    for (size_t i = columns.size(); i-- > corners.size();) {
        std::vector<Column> without = columns;
        without.erase(without.begin() + std::ptrdiff_t(i));
        const Rect box = ColumnBox(columns[i]);
        const size_t with = MissesIn(u, columns, box), less = MissesIn(u, without, box);
        if (less == with) return std::nullopt;
        if (less > with) continue;
        columns = std::move(without);
        RecheckIn(u, columns, box, unexplained, uneven);
    }
    if (unexplained.size() > size_t(StrayPixels) || uneven.size() > size_t(StrayEdges) || !NoBackgroundInside(u, columns) ||
        AnotherTopFits(u, columns, *phase))
        return std::nullopt;
    // Side faces of the counted top cubes in another hue: the stack is lower than
    // counted, and other cubes show around it.
    if (SideHueDifference(u, columns) > MaxSideHueDegrees) return std::nullopt;
    int32_t count = 0;
    for (const Column& c : columns) count += c.height;
    return count;
}

}  // namespace

RoundReading ReadCubeCountRound(const Frame& frame, Point origin, const ReadingTables& tables) {
    RoundReading reading;
    reading.checksum = ChecksumOf(frame.cut(Offset(PuzzleArea, origin)));
    Picture w = frame.cut(Offset(WorkingArea, origin));
    const Picture u = w.clone();
    const std::optional<int32_t> count = CountCubes(w, u, tables.templates);
    // No corner found, or a pile the stacks found do not explain: no answer.
    if (!count) reading.noAnswer = "a pile the count cannot follow: a hidden top, or stacks that do not draw the pile as it shows";
    else if (*count <= 0) reading.noAnswer = "no cube found";
    else if (const std::optional<std::string> typed = TypedAnswer(*count, reading.noAnswer))
        reading.clicks = KeyClicks(Screen::CubeCount, origin, *typed);
    reading.hint = Offset(HintArea, origin);
    return reading;
}

}  // namespace zandrel
