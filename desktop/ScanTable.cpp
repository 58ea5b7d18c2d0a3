#include "desktop/ScanTable.h"

namespace zandrel {

namespace {

// A coordinate of a free scan rectangle: a base (0, half or all of the window's width
// or height, halves by integer division) plus an offset.
enum class Base { Zero, Half, Full };
struct Coord {
    Base base;
    int32_t offset;
};
struct ScanRow {
    Coord x1, y1, x2, y2;
};

constexpr Coord Z{Base::Zero, 0};
constexpr Coord H{Base::Half, 0};
constexpr Coord F{Base::Full, 0};

// Steps 1 to 6, in order.
constexpr ScanRow FreeScanTable[] = {
    {Z, Z, H, H},                                              // 1: top-left quarter
    {H, Z, F, H},                                              // 2: top-right quarter
    {Z, H, H, F},                                              // 3: bottom-left quarter
    {H, H, F, F},                                              // 4: bottom-right quarter
    {{Base::Half, -30}, Z, {Base::Half, 30}, F},               // 5: 60-pixel vertical band through the centre
    {Z, {Base::Half, -30}, F, {Base::Half, 30}},               // 6: 60-pixel horizontal band through the centre
};

int32_t Resolve(Coord c, int32_t extent) {
    const int64_t base = c.base == Base::Zero ? 0 : c.base == Base::Half ? extent / 2 : extent;
    return int32_t(base + c.offset);
}

}  // namespace

Rect ScanRect(int32_t step, int32_t w, int32_t h, Point lastHit) {
    if (step == LockedScanStep)
        return Rect{lastHit.x - LockedScanReach, lastHit.y - LockedScanReach, lastHit.x + LockedScanReach,
                    lastHit.y + LockedScanReach};
    if (step < FirstFreeScanStep || step > LastFreeScanStep) return Rect{0, 0, -1, -1};
    const ScanRow& row = FreeScanTable[step - FirstFreeScanStep];
    return Rect{Resolve(row.x1, w), Resolve(row.y1, h), Resolve(row.x2, w), Resolve(row.y2, h)};
}

}  // namespace zandrel
