// A picture drawn with pure white (red, green and blue all 255) as its transparent
// colour: where it is white the destination stays as it was, elsewhere the picture's
// pixel shows. The hint display draws the marker, the control pictures and the hint
// picture this way.
#pragma once

#include <cstdint>

#include "platform/Picture.h"

namespace zandrel {

// Draws the whole picture with its top-left corner at (x, y) of `dc`, white
// transparent. Parts outside `dc` are left out; an empty picture draws nothing.
void DrawTransparent(Picture& dc, const Picture& picture, int32_t x, int32_t y);

// The same, stretched to width x height with half-tone filtering: every destination
// pixel is the area-weighted average of the source pixels its footprint covers, and
// the white ones among them let the destination show through in proportion to their
// share. At its own size this draws exactly what DrawTransparent draws.
void DrawTransparentStretched(Picture& dc, const Picture& picture, int32_t x, int32_t y, int32_t width,
                              int32_t height);

class CTransBmp {
public:
    CTransBmp() = default;
    explicit CTransBmp(Picture picture) : picture_(std::move(picture)) {}

    // Takes the picture of the program's art with this id; false when there is none.
    bool LoadBitmap(int32_t id);
    void Attach(Picture picture) { picture_ = std::move(picture); }
    const Picture& picture() const { return picture_; }
    bool isNull() const { return picture_.isNull(); }

    void Draw(Picture& dc, int32_t x, int32_t y) const { DrawTransparent(dc, picture_, x, y); }
    void DrawStretched(Picture& dc, int32_t x, int32_t y, int32_t width, int32_t height) const {
        DrawTransparentStretched(dc, picture_, x, y, width, height);
    }

private:
    Picture picture_;
};

}  // namespace zandrel
