#include "platform/MonitorLayout.h"

#include <gtest/gtest.h>

namespace zandrel::platform {
namespace {

constexpr Rect Primary{0, 0, 1919, 1079};
constexpr Rect Left{-1280, 56, -1, 1079};  // left of the primary, its top lower
constexpr Rect Above{0, -900, 1599, -1};
constexpr Rect None{0, 0, -1, -1};

TEST(MonitorLayout, TheMonitorThatHoldsAPointOrLiesNearest) {
    const std::vector<Rect> monitors{Primary, Left, Above};
    struct Case {
        Point p;
        Rect expected;
    } cases[] = {
        {{0, 0}, Primary},         {{1919, 1079}, Primary}, {{-1, 56}, Left},       {{-1280, 1079}, Left},
        {{0, -1}, Above},          {{1599, -900}, Above},
        {{-2, 55}, Left},        // above the left monitor: one pixel from it, two from the primary
        {{-1, 55}, Primary},     // one pixel from either: the first
        {{-1, -1}, Above},       // one pixel from the upper monitor, a diagonal one from the primary
        {{-3000, 500}, Left},    {{1700, -10}, Primary}, {{1620, -500}, Above}, {{5000, 5000}, Primary},
    };
    for (const Case& c : cases) EXPECT_EQ(MonitorHolding(monitors, c.p), c.expected) << c.p.x << "," << c.p.y;
    EXPECT_EQ(MonitorHolding({}, Point{1, 1}), None);
    EXPECT_EQ(MonitorHolding({None, Left}, Point{10, 10}), Left) << "an empty rectangle is no monitor";
}

TEST(MonitorLayout, BoundsAroundEveryMonitor) {
    EXPECT_EQ(BoundsOf({Primary}), Primary);
    EXPECT_EQ(BoundsOf({Primary, Left, Above}), (Rect{-1280, -900, 1919, 1079}));
    EXPECT_TRUE(BoundsOf({}).empty());
    EXPECT_EQ(BoundsOf({None, Left}), Left);
}

TEST(MonitorLayout, APointKeptInsideARectangle) {
    struct Case {
        Point p, expected;
    } cases[] = {
        {{-600, 500}, {-600, 500}}, {{-1300, 500}, {-1280, 500}}, {{-600, 10}, {-600, 56}},
        {{0, 2000}, {-1, 1079}},    {{INT32_MIN, INT32_MAX}, {-1280, 1079}},
    };
    for (const Case& c : cases) EXPECT_EQ(KeptInside(c.p, Left), c.expected) << c.p.x << "," << c.p.y;
    EXPECT_EQ(KeptInside(Point{-7, 9}, None), (Point{-7, 9})) << "no rectangle: left where it is";
}

}  // namespace
}  // namespace zandrel::platform
