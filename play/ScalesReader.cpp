// The scales round: the candidates in the row below the scales, then every
// place where a candidate's picture lies on a pan, with how the pan is loaded and how
// high it hangs above the scale's base.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "imaging/Checksum.h"
#include "imaging/ColorSearch.h"
#include "imaging/Drawing.h"
#include "imaging/Locate.h"
#include "imaging/Mirror.h"
#include "imaging/Rescale.h"
#include "imaging/TemplateSearch.h"
#include "play/RoundReaders.h"

namespace zandrel {

namespace {

// Relative to the origin.
constexpr Rect CandidateRow{-451, 343, 234, 436};  // candidates, also the hint picture
constexpr Rect RowChecksumArea{-439, 344, 207, 436};
constexpr Rect ScalesArea{-448, -10, 235, 342};    // working image A
constexpr Point CandidateClick{38, 5};             // click point beside a candidate marker

constexpr ColorRef PanBackground = Rgb(245, 201, 194);
constexpr int32_t PanBackgroundTolerance = 60;
constexpr int32_t SlotTolerance = 35;

// Candidate patches whose click point needs moving.
struct Correction {
    uint32_t checksum;
    Point by;
};
constexpr Correction Corrections[] = {
    {0xF0DA2785, {8, 0}},
    {0xF762718B, {0, -5}},
    {0x9CE262FE, {11, 0}},
    {0xD24FE032, {-5, 0}},
};

// Heights of a match above the base that tell the pans apart.
constexpr int32_t LowBelow = 66;   // less: the heavier, lower pan
constexpr int32_t HighAbove = 90;  // more: the lighter, higher pan

constexpr int32_t PercentSteps[] = {0, 10, 20, 30};
constexpr int32_t MaxFound = 64;  // markers and bases are crossed out as found; a bound against garbage

struct Pan {
    std::array<Rect, 3> slots;  // lower row 0 and 1, upper row 2; an empty slot is one pixel
    bool single = false;
    bool pair = false;
    int32_t items = 0;  // items lying on the pan
};

// Where the items of a pan lie, relative to the pan's match point; and how far from the
// pan's background a pixel must be to belong to an item.
constexpr Rect PanLoad{-36, -84, 51, -6};
constexpr int32_t ItemInkDistance = 40;
// How far past its slot the ink of a matched item may reach: a sprite drawn larger on
// the pan than on its card overhangs the slot by this much.
constexpr int32_t SlotInkMargin = 3;
// The item count of a pan that holds ink no matched item explains.
constexpr int32_t UnreadPan = -1;

// Whether every item pixel above the pan lies in a slot where a candidate was matched;
// otherwise an item there was not recognised (or lies where no slot is), and what the
// scale weighs on that side is unknown.
bool PanFullyRead(const Picture& clean, Point q, const std::array<Rect, 3>& slots, const std::array<bool, 3>& matched) {
    const Rect load = Offset(PanLoad, q);
    std::array<Rect, 3> reach;
    for (size_t s = 0; s < 3; ++s)
        reach[s] = Rect{slots[s].left - SlotInkMargin, slots[s].top - SlotInkMargin, slots[s].right + SlotInkMargin,
                        slots[s].bottom + SlotInkMargin};
    for (int32_t y = load.top; y <= load.bottom; ++y)
        for (int32_t x = load.left; x <= load.right; ++x) {
            const ColorRef c = clean.pixel(x, y);
            const auto near = [](uint8_t a, uint8_t b) { return std::abs(int32_t(a) - int32_t(b)) <= ItemInkDistance; };
            if (near(RedOf(c), RedOf(PanBackground)) && near(GreenOf(c), GreenOf(PanBackground)) &&
                near(BlueOf(c), BlueOf(PanBackground)))
                continue;
            bool explained = false;
            for (size_t s = 0; s < 3 && !explained; ++s) explained = matched[s] && reach[s].contains(Point{x, y});
            if (!explained) return false;
        }
    return true;
}

// Pans whose matches lie this close in height hang level.
constexpr int32_t LevelSlack = 4;

ScaleTilt TiltOf(Point leftPan, Point rightPan) {
    const int32_t dy = rightPan.y - leftPan.y;  // down is +y: the lower pan has the greater y
    if (dy >= -LevelSlack && dy <= LevelSlack) return ScaleTilt::Balanced;
    return dy < 0 ? ScaleTilt::LeftLower : ScaleTilt::RightLower;
}

Pan BuildPan(const Picture& a, Point q) {
    Pan pan;
    const Rect empty{q.x - 8, q.y - 50, q.x - 8, q.y - 50};
    const Rect lowerLeft{q.x - 35, q.y - 51, q.x - 27, q.y - 3};  // left of a single item
    const Rect upper{q.x - 24, q.y - 75, q.x + 37, q.y - 68};     // where a third item would sit
    if (CountColorIn(a, lowerLeft, PanBackground, PanBackgroundTolerance) == lowerLeft.width() * lowerLeft.height()) {
        pan.single = true;
        pan.items = 1;
        pan.slots = {Rect{q.x - 8, q.y - 50, q.x + 23, q.y - 24}, empty, empty};
    } else {
        pan.pair = true;
        pan.items = 2;
        pan.slots = {Rect{q.x - 33, q.y - 50, q.x - 2, q.y - 24}, Rect{q.x + 17, q.y - 50, q.x + 48, q.y - 24}, empty};
    }
    if (CountColorIn(a, upper, PanBackground, PanBackgroundTolerance) != upper.width() * upper.height()) {
        pan.slots[2] = Rect{q.x - 8, q.y - 80, q.x + 23, q.y - 54};
        pan.pair = false;
        ++pan.items;
    }
    return pan;
}

// A game may draw the sprites on the pans a little smaller or larger than on the cards.
// The card's own patch finds a sprite within about 5 % of its size; patches resampled to
// these sizes find the rest, and are tried only where the card's own found nothing.
constexpr double PanSpriteScales[] = {0.92, 1.08};
constexpr int32_t PatchReach = 5;        // the patch: the candidate's point and 5 pixels around it
constexpr int32_t ResampleReach = 8;     // what a resampled patch is taken from

// The pictures a candidate is looked for by on a pan, in the order they are tried: the
// patch of its card and its mirror image, then both at each of the pan sprite sizes.
std::vector<SearchTemplate> CandidatePatches(const Frame& frame, Point c) {
    std::vector<SearchTemplate> patches;
    Picture patch = frame.cut(Rect{c.x - PatchReach, c.y - PatchReach, c.x + PatchReach, c.y + PatchReach});
    Picture mirrored = patch.clone();
    MirrorBitmap(mirrored, 2);
    patches.emplace_back(std::move(patch));
    patches.emplace_back(std::move(mirrored));
    const Picture wide = frame.cut(Rect{c.x - ResampleReach, c.y - ResampleReach, c.x + ResampleReach, c.y + ResampleReach});
    const int32_t side = 2 * PatchReach + 1;
    for (double f : PanSpriteScales) {
        Picture scaled = RescaleAboutCentre(wide, f, side, side);
        if (!scaled) continue;
        Picture mirroredScaled = scaled.clone();
        MirrorBitmap(mirroredScaled, 2);
        patches.emplace_back(std::move(scaled));
        patches.emplace_back(std::move(mirroredScaled));
    }
    return patches;
}

// The first of the card's patch and its mirror image found in the slot picture,
// strictest first; failing those, the same with the resampled patches.
std::optional<Point> MatchSlot(const Picture& slot, const std::vector<SearchTemplate>& patches) {
    for (size_t first = 0; first < patches.size(); first += 2)
        for (int32_t percent : PercentSteps)
            for (size_t k = first; k < first + 2 && k < patches.size(); ++k)
                if (const std::optional<Point> m = FindTemplate(slot, patches[k], MatchRule{SlotTolerance, percent})) return m;
    return std::nullopt;
}

// The candidate row: the cards stand apart on a plain background, all alike. A column
// holds something when a pixel differs from the background by more than this in a
// channel (the background is the row's per-channel median; the cards cover less than
// half of it).
constexpr int32_t RowInkDistance = 12;
// How much the widths of the cards' column spans may differ.
constexpr int32_t CardWidthSlack = 2;

uint8_t ChannelMedian(const std::array<int32_t, 256>& histogram, int32_t total) {
    int32_t seen = 0;
    for (size_t v = 0; v < histogram.size(); ++v)
        if ((seen += histogram[v]) * 2 >= total) return uint8_t(v);
    return 255;
}

// Whether the row shows the found candidates and nothing else: every span of columns
// that differ from the background holds exactly one candidate's click point, and the
// spans are equally wide. Anything else (a card whose marker was not found, another
// window over part of the row, two cards run together under it) may hide a candidate
// that is the heaviest.
bool CandidateRowFullyRead(const Picture& row, int32_t rowLeft, const std::vector<Point>& candidates) {
    const int32_t w = row.width(), h = row.height();
    if (w <= 0 || h <= 0) return false;
    std::array<std::array<int32_t, 256>, 3> histograms{};
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const ColorRef c = row.pixel(x, y);
            ++histograms[0][RedOf(c)];
            ++histograms[1][GreenOf(c)];
            ++histograms[2][BlueOf(c)];
        }
    const int32_t total = w * h;
    const std::array<int32_t, 3> background = {ChannelMedian(histograms[0], total), ChannelMedian(histograms[1], total),
                                               ChannelMedian(histograms[2], total)};
    std::vector<bool> marked(size_t(w), false);
    for (int32_t x = 0; x < w; ++x)
        for (int32_t y = 0; y < h && !marked[size_t(x)]; ++y) {
            const ColorRef c = row.pixel(x, y);
            const std::array<int32_t, 3> v = {RedOf(c), GreenOf(c), BlueOf(c)};
            for (size_t k = 0; k < 3; ++k)
                if (std::abs(v[k] - background[k]) > RowInkDistance) marked[size_t(x)] = true;
        }
    std::vector<int32_t> widths;
    size_t held = 0;
    for (int32_t x = 0; x < w;) {
        if (!marked[size_t(x)]) {
            ++x;
            continue;
        }
        const int32_t start = x;
        while (x < w && marked[size_t(x)]) ++x;
        size_t inside = 0;
        for (const Point& c : candidates)
            if (c.x - rowLeft >= start && c.x - rowLeft < x) ++inside;
        if (inside != 1) return false;
        held += inside;
        widths.push_back(x - start);
    }
    if (held != candidates.size() || widths.empty()) return false;
    const auto [narrowest, widest] = std::minmax_element(widths.begin(), widths.end());
    return *widest - *narrowest <= CardWidthSlack;
}

}  // namespace

std::vector<Point> ScalesCandidates(const Frame& frame, Point origin, const TemplateSet& templates) {
    const Rect row = Offset(CandidateRow, origin);
    std::vector<Point> candidates;
    Picture b = frame.cut(row);
    const SearchTemplate& marker = templates[Template::CandidateMarker];
    std::optional<Point> m;
    while (candidates.size() < size_t(MaxFound) && (m = FindTemplate(b, marker, MatchRule{}))) {
        CrossOut(b, Rect{m->x - 1, m->y - 1, m->x + 1, m->y + 1});
        Point p{m->x + row.left + CandidateClick.x, m->y + row.top + CandidateClick.y};
        const uint32_t checksum = ChecksumOf(frame.cut(Rect{p.x - 5, p.y - 5, p.x + 5, p.y + 5}));
        for (const Correction& c : Corrections)
            if (c.checksum == checksum) p = Point{p.x + c.by.x, p.y + c.by.y};
        candidates.push_back(p);
    }
    return candidates;
}

RoundReading ReadScalesRound(const Frame& frame, Point origin, const ReadingTables& tables) {
    RoundReading reading;
    ScalesItems& items = reading.scalesItems;
    reading.checksum = ChecksumOf(frame.cut(Offset(RowChecksumArea, origin)));
    reading.hint = Offset(CandidateRow, origin);
    const std::vector<Point> candidates = ScalesCandidates(frame, origin, tables.templates);
    bool rowRead = false;
    if (!candidates.empty()) {
        const Rect rowRect = Offset(CandidateRow, origin);
        rowRead = CandidateRowFullyRead(frame.cut(rowRect), rowRect.left, candidates);
        if (!rowRead) reading.noAnswer = "the candidate row shows something besides the cards found: a card may be hidden";
    }
    if (!rowRead) return reading;
    // A gets the outlines of what was found; the clean copy does not.
    Picture a = frame.cut(Offset(ScalesArea, origin));
    const Picture clean = a.clone();
    const SearchTemplate& baseTemplate = tables.templates[Template::ScaleBase];
    const SearchTemplate& panTemplate = tables.templates[Template::Pan];
    // Each candidate's patches come from the frame alone: made once for every scale.
    std::vector<std::vector<SearchTemplate>> patchesOf;
    patchesOf.reserve(candidates.size());
    for (const Point c : candidates) patchesOf.push_back(CandidatePatches(frame, c));
    std::optional<Point> found;
    for (int32_t scale = 0; scale < MaxFound && (found = FindTemplate(a, baseTemplate, MatchRule{})); ++scale) {
        const Point base = *found;
        CrossOut(a, Rect{base.x - 1, base.y - 1, base.x + 1, base.y + 1});
        const std::optional<Point> ql =
            FindInPicture(a, panTemplate, Rect{base.x - 113, base.y - 137, base.x + 3, base.y - 6}, MatchRule{});
        const std::optional<Point> qr =
            FindInPicture(a, panTemplate, Rect{base.x + 3, base.y - 137, base.x + 119, base.y - 6}, MatchRule{});
        if (!ql || !qr) continue;
        const std::array<Point, 2> q = {*ql, *qr};
        const std::array<Pan, 2> pans = {BuildPan(a, q[0]), BuildPan(a, q[1])};
        const ScaleTilt tilt = TiltOf(q[0], q[1]);
        const size_t firstOfScale = items.size();
        for (size_t i = 0; i < candidates.size(); ++i) {
            const Point c = candidates[i];
            const std::vector<SearchTemplate>& patches = patchesOf[i];
            for (size_t s = 0; s < 3; ++s) {
                std::array<Picture, 2> slots;
                for (size_t side = 0; side < 2; ++side) slots[side] = Crop(a, pans[side].slots[s]);
                for (size_t side = 0; side < 2; ++side) CrossOut(a, pans[side].slots[s]);
                for (size_t side = 0; side < 2; ++side) {
                    const std::optional<Point> m = MatchSlot(slots[side], patches);
                    if (!m) continue;
                    const Rect& slot = pans[side].slots[s];
                    CrossOut(a, Rect{m->x + slot.left - 1, m->y + slot.top - 1, m->x + slot.left + 1, m->y + slot.top + 1});
                    const int32_t height = base.y - (m->y + slot.top);
                    ScalesItem item;
                    item.candidateIndex = int32_t(i);
                    item.clickX = c.x;
                    item.clickY = c.y;
                    item.alone = pans[side].single;
                    item.inPair = pans[side].pair;
                    item.atHigh = height > HighAbove;
                    item.atLow = height < LowBelow;
                    item.atMiddle = !item.atHigh && !item.atLow;
                    item.candidateCount = int32_t(candidates.size());
                    item.scaleIndex = scale;
                    item.panSide = int32_t(side);
                    item.slotIndex = int32_t(s);
                    item.tilt = tilt;
                    item.panItems = {pans[0].items, pans[1].items};
                    items.push_back(item);
                }
            }
        }
        // A pan with an item no candidate explains weighs an unknown amount.
        for (size_t side = 0; side < 2; ++side) {
            std::array<bool, 3> matched{};
            for (size_t k = firstOfScale; k < items.size(); ++k)
                if (items[k].panSide == int32_t(side)) matched[size_t(items[k].slotIndex)] = true;
            if (PanFullyRead(clean, q[side], pans[side].slots, matched)) continue;
            for (size_t k = firstOfScale; k < items.size(); ++k) items[k].panItems[side] = UnreadPan;
        }
    }
    return reading;
}

}  // namespace zandrel
