// A picture drawn with pure white (red, green and blue all 255) as its transparent
// colour: where it is white the destination stays as it was, elsewhere the picture's
// pixel shows. The hint display draws the marker, the control pictures and the hint
// picture this way.
#pragma once

#include <cstdint>

#include "platform/Picture.h"

namespace zandrel {

// Draws the whole picture with its top-left corner at (x, y) of `target`, white
// transparent. Parts outside `target` are left out; an empty picture draws nothing.
void DrawTransparent(Picture& target, const Picture& picture, int32_t x, int32_t y);

// The same, stretched to width x height with half-tone filtering: every destination
// pixel is the area-weighted average of the source pixels its footprint covers, and
// the white ones among them let the destination show through in proportion to their
// share. At its own size this draws exactly what DrawTransparent draws.
void DrawTransparentStretched(Picture& target, const Picture& picture, int32_t x, int32_t y, int32_t width,
                              int32_t height);

// A picture that is always drawn with white transparent.
class TransparentPicture {
public:
    TransparentPicture() = default;
    explicit TransparentPicture(Picture picture) : picture_(std::move(picture)) {}

    // Takes the picture of the program's art with this id; false when there is none.
    bool load(int32_t id);
    const Picture& picture() const { return picture_; }
    bool isNull() const { return picture_.isNull(); }

    void draw(Picture& target, int32_t x, int32_t y) const { DrawTransparent(target, picture_, x, y); }
    void drawStretched(Picture& target, int32_t x, int32_t y, int32_t width, int32_t height) const {
        DrawTransparentStretched(target, picture_, x, y, width, height);
    }

private:
    Picture picture_;
};

}  // namespace zandrel
