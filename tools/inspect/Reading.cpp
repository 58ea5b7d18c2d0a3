#include "tools/inspect/Reading.h"

#include "play/ScalesSolver.h"

#include "imaging/Drawing.h"
#include "play/GameTypes.h"
#include "play/RoundDispatcher.h"
#include "play/RoundReaders.h"

namespace zandrel::inspect {

namespace {

json Pair(Point p) { return json::array({p.x, p.y}); }
json Box(const Rect& r) { return json::array({r.left, r.top, r.right, r.bottom}); }

}  // namespace

Reading ReadAndPlan(GameScreen& screen) {
    RoundData round;
    Engine engine(round, [&] { return screen.gameType; }, [](std::function<void()> work) {
        work();
        return true;
    });
    Reading r;
    StatusString status;
    ActionList actions;
    for (int reading = 0; reading < 2; ++reading) {
        status = readRound(screen, round);
        actions = engine.plan(status);
    }
    r.status = status;
    r.actions = actions;
    for (int i = 0; i < 3; ++i) r.solution[size_t(i)] = engine.solutionPoint(i);

    json& j = r.report;
    j["code"] = screen.gameType;
    j["status"] = status;
    const Point origin{screen.originX, screen.originY};
    if (screen.gameType == GameType::Arithmetic || screen.gameType == GameType::MissingOperator) {
        j["text"] = screen.readText(Offset(ExpressionRect(screen.gameType), origin), Rgb(0, 0, 0), 20);
    }
    if (screen.gameType == GameType::Results) {
        j["score"] = screen.readResultScore();
        j["tokens"] = screen.readResultTokens();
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
    if (screen.gameType == GameType::Scales) {
        const ScalesVerdict verdict = solveScales(round.scalesItems);
        j["scales"] = {{"consistent", verdict.consistent},
                       {"heaviest", verdict.heaviest ? json(*verdict.heaviest) : json(nullptr)}};
    }
    // Why the round was left unanswered, when it was.
    if (!round.noAnswer.empty()) j["noAnswer"] = round.noAnswer;
    // Where the clicks go in the window (on a sampled page, not its page pixels).
    json points = json::array();
    for (Point p : r.solution) points.push_back(Pair(screen.windowPoint(p)));
    j["solutionPoints"] = points;
    j["actions"] = actions;
    json regions = json::array();
    for (int32_t i = 0; i < 8; ++i) regions.push_back(Box(screen.region(i)));
    j["regions"] = regions;
    if (!screen.hintPicture.isNull()) j["hintRect"] = Box(screen.hintRect);
    return r;
}

Picture Drawable(Picture picture) {
    if (!picture.isPaletted()) return picture;
    Picture wide = Picture::create(picture.width(), picture.height(), 32);
    for (int32_t y = 0; y < picture.height(); ++y)
        for (int32_t x = 0; x < picture.width(); ++x) wide.setPixel(x, y, picture.pixel(x, y));
    return wide;
}

Picture HintWithMarkers(const GameScreen& screen, const std::array<Point, 3>& solution) {
    Picture hint = Drawable(screen.hintPicture.clone());
    for (Point p : solution) {
        if (p.x < 0 || p.y < 0) continue;
        const Point at{p.x - screen.hintRect.left, p.y - screen.hintRect.top};
        for (int32_t k = 3; k <= 5; ++k) DrawFrame(hint, Rect{at.x - k, at.y - k, at.x + k, at.y + k}, MatchPen);
    }
    return hint;
}

}  // namespace zandrel::inspect
