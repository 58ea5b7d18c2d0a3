// Capturing rectangles of the screen or of the last snapshot of the game window.
//
// A capture names a window: the desktop window captures the live screen in screen
// coordinates; any other window cuts from WindowSnapshot, in coordinates relative to
// the window's top-left corner. A rectangle reaching outside its source reads black
// there; an empty rectangle (right < left or bottom < top) gives no picture.
#pragma once

#include <optional>

#include "imaging/PageSampling.h"
#include "platform/Desktop.h"
#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace zandrel {

using platform::WindowHandle;

// The last capture of the whole game window, on which every search of one reading is
// made. Replaced as a whole by TakeWindowSnapshot.
extern Picture WindowSnapshot;

// Where WindowSnapshot holds a page sampled from an enlarged capture (see
// PageSampling.h): the capture and its sampling. A rectangle cut from the snapshot
// reads black unless the capture bears the sampling out under it. Reset by
// TakeWindowSnapshot.
struct SnapshotSampling {
    Picture window;
    PageSampling sampling;
};
extern std::optional<SnapshotSampling> WindowSnapshotSampling;

struct Size {
    int32_t width = 0;
    int32_t height = 0;
};
Size BitmapSize(const Picture& bitmap);

// Captures the rectangle from what the window shows (the screen, for the desktop
// window); with drawFrame, outlines it afterwards. True when pixels were captured.
bool CaptureScreenRect(WindowHandle window, const Rect& rect, Picture& out, bool drawFrame);
// Cuts the rectangle out of the source, in the source's format. Always true.
bool CropBitmap(const Picture& source, const Rect& rect, Picture& out);
// Whether WindowSnapshot's pixels under the rectangle are trusted: unless the snapshot
// is sampled, always; else where the capture bears the sampling out (SamplingHolds).
bool SnapshotTrusted(const Rect& rect);
// The screen for the desktop window, WindowSnapshot for any other (drawFrame is then
// ignored; black where a sampled snapshot is not trusted).
bool CaptureRect(WindowHandle window, const Rect& rect, Picture& out, bool drawFrame);
// Replaces the snapshot with a capture of the window's rectangle taken as inclusive,
// so the snapshot is one column wider and one row taller than the window.
void TakeWindowSnapshot(WindowHandle window, Picture& snapshot);

}  // namespace zandrel
