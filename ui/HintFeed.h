// What the hint display reads from the layers that own it: the round dispatcher's
// control pictures and hint picture with its rectangle, the screen of the latest
// reading, the planner's solution points and the AlwaysHint setting.
// The play cycle hands the display a feed over its own objects (GameFeed); tests and
// benchmarks fill a HintFeedData.
#pragma once

#include <array>
#include <cstdint>

#include "game/Screen.h"
#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace zandrel {

class HintFeed {
public:
    virtual ~HintFeed() = default;
    // The picture of the control as first seen; null or empty when none was captured.
    virtual const Picture* slotPicture(Control control) const = 0;
    // The hint picture (null or empty when none) and its rectangle in the game
    // window's coordinates.
    virtual const Picture* hintPicture() const = 0;
    virtual Rect hintRect() const = 0;
    // Solution point k (0 to 2) in the game window's coordinates; (-1, -1) is none.
    virtual Point solutionPoint(int32_t k) const = 0;
    // The screen of the latest reading.
    virtual Screen screen() const = 0;
    virtual bool alwaysHint() const = 0;
};

// A feed that holds its data itself.
struct HintFeedData : HintFeed {
    std::array<Picture, ControlCount> slots;
    Picture hint;
    Rect rect{0, 0, -1, -1};
    std::array<Point, 3> points{Point{-1, -1}, Point{-1, -1}, Point{-1, -1}};
    Screen shown = Screen::Unrecognised;
    bool always = true;

    const Picture* slotPicture(Control control) const override { return &slots[size_t(IndexOf(control))]; }
    const Picture* hintPicture() const override { return &hint; }
    Rect hintRect() const override { return rect; }
    Point solutionPoint(int32_t k) const override {
        return k >= 0 && k < int32_t(points.size()) ? points[size_t(k)] : Point{-1, -1};
    }
    Screen screen() const override { return shown; }
    bool alwaysHint() const override { return always; }
};

}  // namespace zandrel
