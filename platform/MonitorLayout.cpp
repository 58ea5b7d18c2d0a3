/*
 * Answers monitor questions from their rectangles alone; MonitorHolding measures distance through
 * the same nearest-point rule that KeptInside applies.
 */
#include "platform/MonitorLayout.h"

#include <algorithm>
#include <cstdint>

namespace zandrel::platform {

namespace {

constexpr Rect NoRect{0, 0, -1, -1};

// The squared distance from the point to the rectangle's nearest pixel.
int64_t DistanceSquared(Point p, const Rect& r) {
    // Inside the rectangle the nearest pixel is p itself, so the distance is 0; p (5, 20) and a
    // monitor spanning x 0..9, y 0..9 give q (5, 9) and 121.
    const Point q = KeptInside(p, r);
    const int64_t dx = int64_t(p.x) - q.x, dy = int64_t(p.y) - q.y;
    return dx * dx + dy * dy;
}

}  // namespace

Rect MonitorHolding(const std::vector<Rect>& monitors, Point p) {
    const Rect* best = nullptr;
    int64_t bestDistance = 0;
    for (const Rect& m : monitors) {
        if (m.empty()) continue;
        const int64_t d = DistanceSquared(p, m);
        // The strict < keeps the first of equally near monitors.
        if (!best || d < bestDistance) {
            best = &m;
            bestDistance = d;
        }
    }
    return best ? *best : NoRect;
}

Rect BoundsOf(const std::vector<Rect>& monitors) {
    Rect out = NoRect;
    for (const Rect& m : monitors) {
        if (m.empty()) continue;
        // The empty starting rectangle is replaced by the first non-empty monitor rather than
        // merged with it.
        out = out.empty() ? m
                          : Rect{std::min(out.left, m.left), std::min(out.top, m.top), std::max(out.right, m.right),
                                 std::max(out.bottom, m.bottom)};
    }
    return out;
}

Point KeptInside(Point p, const Rect& r) {
    if (r.empty()) return p;
    return Point{std::clamp(p.x, r.left, r.right), std::clamp(p.y, r.top, r.bottom)};
}

}  // namespace zandrel::platform
