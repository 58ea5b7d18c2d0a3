/*
 * Replays a saved window capture through the locator and readers the program uses live. Replay
 * owns the capture: each pass() locates a screen, records it, and copies that screen's default
 * control rectangles into the regions. ReadAndPlan drives two read-and-plan rounds through an
 * Engine whose worker runs inline, then gathers the status, the planned actions, three solution
 * points and a JSON report of the round data. Drawable and HintWithMarkers prepare pictures for
 * annotation, framing each solution point on the hint picture.
 */
#include "tools/inspect/Reading.h"

#include "desktop/ControlPlaces.h"
#include "desktop/GameScreen.h"
#include "imaging/Drawing.h"
#include "play/Engine.h"
#include "play/ResultCounters.h"
#include "play/RoundDispatcher.h"
#include "play/RoundReaders.h"
#include "play/ScalesSolver.h"

namespace zandrel::inspect {

namespace {

// The capture's window, to the locator, which keeps a sampling per window.
constexpr platform::WindowHandle ReplayedWindow = 1;

// Points are written as [x, y] and rectangles as [left, top, right, bottom].
json Pair(Point p) { return json::array({p.x, p.y}); }
json Box(const Rect& r) { return json::array({r.left, r.top, r.right, r.bottom}); }

}  // namespace

Replay::Replay(const Picture& window, const ZoomPlan& zoom, const ReadingTables& tables, LocateTrace* trace)
    : capture_(CaptureOfWindowPicture(window)), width_(window.width()), height_(window.height()),
      zoom_{zoom, false, false, 0}, tables_(tables), trace_(trace), locator_(tables.templates) {
    // Slots that no located screen fills keep NoControlRect, which is how the report marks places
    // without a control.
    regions_.fill(NoControlRect);
}

bool Replay::pass() {
    // Every pass gets its own clone of the capture, so capture_ stays as loaded for the next pass.
    std::optional<LocatedScreen> located = locator_.locate(capture_.clone(), ReplayedWindow, width_, height_, zoom_, trace_);
    // screen_ is updated even when nothing is found, but latest_ and the regions keep the last
    // successful pass, so screen() can read Unrecognised while latest() still holds an earlier
    // screen.
    screen_ = located ? located->screen : Screen::Unrecognised;
    if (!located) return false;
    // Copied slot by slot; if fewer rectangles come back than the eight regions, the remaining
    // slots keep their earlier values.
    const ControlRects controls = ControlRectsAt(located->origin);
    for (size_t i = 0; i < controls.size(); ++i) regions_[i] = controls[i];
    latest_ = std::move(located);
    return true;
}

Picture Replay::page() const {
    // An enlarged page is sampled back to page pixels; otherwise the page is a copy of the capture
    // itself.
    if (const std::optional<PageSampling>& sampling = locator_.mapping().sampling()) return SamplePage(capture_, *sampling);
    return capture_.clone();
}

Reading ReadAndPlan(Replay& replay) {
    Reading r;
    RoundData& round = r.round;
    // The screen source reports the replay's latest screen, and the worker runs the work at once
    // on this thread and reports success.
    Engine engine(round, [&] { return replay.screen(); }, [](std::function<void()> work) {
        work();
        return true;
    });
    const auto read = [&] {
        // A failed pass yields a default Status, which the planner still sees.
        if (!replay.pass()) return Status();
        const ScreenReading reading = ReadScreen(*replay.latest(), round, replay.tables());
        // The reading's own control rectangles replace the defaults that pass() left.
        for (size_t i = 0; i < reading.controls.size(); ++i) replay.regions()[i] = reading.controls[i];
        return reading.status;
    };
    // The planner sees both statuses in turn; only the second status and its actions are kept in
    // the Reading.
    for (int reading = 0; reading < 2; ++reading) {
        r.status = read();
        r.actions = engine.plan(r.status);
    }
    for (int i = 0; i < 3; ++i) r.solution[size_t(i)] = engine.solutionPoint(i);

    json& j = r.report;
    const Screen screen = replay.screen();
    j["code"] = CodeOf(screen);
    j["status"] = r.status.text();
    if (replay.latest()) {
        const LocatedScreen& located = *replay.latest();
        // Puzzle text is read only on screens that have an expression rectangle, shifted from
        // origin-relative to frame coordinates.
        if (const std::optional<Rect> text = ExpressionRect(screen))
            j["text"] = ReadPuzzleText(located.frame, Offset(*text, located.origin), replay.tables().glyphs);
        if (screen == Screen::Results) {
            j["score"] = ReadResultScore(located.frame, located.origin, replay.tables().glyphs);
            j["tokens"] = ReadResultTokens(located.frame, located.origin, replay.tables().glyphs);
        }
    }
    json clicks = json::array();
    for (Point p : round.clickList) clicks.push_back(Pair(p));
    j["clickList"] = clicks;
    json items = json::array();
    for (const ScalesItem& s : round.scalesItems)
        items.push_back({{"candidate", s.candidateIndex},
                         {"click", Pair(Point{s.clickX, s.clickY})},
                         {"height", s.atLow ? "low" : s.atHigh ? "high" : "middle"},
                         {"pan", s.alone ? "alone" : s.inPair ? "pair" : "other"},
                         {"scale", s.scaleIndex},
                         {"side", s.panSide == 0 ? "left" : "right"},
                         {"slot", s.slotIndex},
                         {"tilt", s.tilt == ScaleTilt::LeftLower    ? "left lower"
                                  : s.tilt == ScaleTilt::RightLower ? "right lower"
                                  : s.tilt == ScaleTilt::Balanced   ? "balanced"
                                                                    : "unknown"}});
    j["scalesItems"] = items;
    if (screen == Screen::Scales) {
        const ScalesVerdict verdict = solveScales(round.scalesItems);
        j["scales"] = {{"consistent", verdict.consistent},
                       {"heaviest", verdict.heaviest ? json(*verdict.heaviest) : json(nullptr)}};
    }
    // Why the round was left unanswered, when it was.
    if (!round.noAnswer.empty()) j["noAnswer"] = round.noAnswer;
    // Where the clicks go in the window (on a sampled page, not its page pixels).
    json points = json::array();
    for (Point p : r.solution) points.push_back(Pair(replay.locator().mapping().windowPoint(p)));
    j["solutionPoints"] = points;
    json actions = json::array();
    for (const Action& a : r.actions) actions.push_back(a.code());
    j["actions"] = actions;
    json regions = json::array();
    for (const Rect& region : replay.regions()) regions.push_back(Box(region));
    j["regions"] = regions;
    // The hint rectangle is reported only when the round holds a hint picture.
    if (!round.hintPicture.isNull()) j["hintRect"] = Box(round.hintRect);
    return r;
}

Picture Drawable(Picture picture) {
    if (!picture.isPaletted()) return picture;
    Picture wide = Picture::create(picture.width(), picture.height(), 32);
    for (int32_t y = 0; y < picture.height(); ++y)
        for (int32_t x = 0; x < picture.width(); ++x) wide.setPixel(x, y, picture.pixel(x, y));
    return wide;
}

Picture HintWithMarkers(const RoundData& round, const std::array<Point, 3>& solution) {
    Picture hint = Drawable(round.hintPicture.clone());
    for (Point p : solution) {
        // Points with a negative coordinate are unused solution slots and get no marker.
        if (p.x < 0 || p.y < 0) continue;
        // Moves the point into the hint picture's own coordinates: (250, 140) with the hint
        // rectangle at left 200, top 100 becomes (50, 40).
        const Point at{p.x - round.hintRect.left, p.y - round.hintRect.top};
        // Three concentric squares 3, 4 and 5 pixels out from the point give a frame three pixels
        // thick; around (50, 40) the outermost spans 45 to 55.
        for (int32_t k = 3; k <= 5; ++k) DrawFrame(hint, Rect{at.x - k, at.y - k, at.x + k, at.y + k}, MatchPen);
    }
    return hint;
}

}  // namespace zandrel::inspect
