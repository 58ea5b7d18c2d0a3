// A window capture replayed as the program sees its game window: locate passes over
// it, and a whole reading as the program makes it (the round dispatcher's readings, the
// planner and its worker, and what they leave for the clicks).
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <optional>

#include "desktop/BrowserZoom.h"
#include "desktop/LocateTrace.h"
#include "desktop/ScreenLocator.h"
#include "game/Action.h"
#include "game/ReadingTables.h"
#include "game/Status.h"
#include "play/RoundData.h"

namespace zandrel::inspect {

using json = nlohmann::ordered_json;

// The rectangles the tools report for the eight status places: the controls', and one
// that no control has for the others.
using ReportedRegions = std::array<Rect, 8>;
constexpr Rect NoControlRect{0, 10, 0, 10};

class Replay {
public:
    // The window showed the picture; the page was read with the zoom plan's sampling.
    Replay(const Picture& window, const ZoomPlan& zoom, const ReadingTables& tables, LocateTrace* trace);

    // One locate pass over the capture; true when a screen was recognised.
    bool pass();

    ScreenLocator& locator() { return locator_; }
    const ScreenLocator& locator() const { return locator_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    const ZoomState& zoom() const { return zoom_; }
    const ReadingTables& tables() const { return tables_; }
    // The screen of the latest pass (none when it found none), and the latest screen
    // found.
    Screen screen() const { return screen_; }
    const std::optional<LocatedScreen>& latest() const { return latest_; }
    // The page as the latest pass saw it: the capture, or the page sampled from it.
    Picture page() const;
    // The controls' rectangles as the latest pass left them, and as a reading moves them.
    ReportedRegions& regions() { return regions_; }
    const ReportedRegions& regions() const { return regions_; }

private:
    Picture capture_;
    int32_t width_;
    int32_t height_;
    ZoomState zoom_;
    ReadingTables tables_;
    LocateTrace* trace_;
    ScreenLocator locator_;
    Screen screen_ = Screen::Unrecognised;
    std::optional<LocatedScreen> latest_;
    ReportedRegions regions_;
};

struct Reading {
    Status status;
    ActionList actions;
    std::array<Point, 3> solution;
    RoundData round;
    json report;
};

// Reads the capture twice (the settling rule lets an answer stand only when two
// readings saw the same puzzle) and plans, running the worker on this thread.
Reading ReadAndPlan(Replay& replay);

// The picture itself when it has 24 or 32 bits per pixel, else a 32-bit copy: frames
// are drawn only into those, and a paletted capture must not come out unmarked.
Picture Drawable(Picture picture);

// The hint picture with a red frame around each solution point inside it.
Picture HintWithMarkers(const RoundData& round, const std::array<Point, 3>& solution);

}  // namespace zandrel::inspect
