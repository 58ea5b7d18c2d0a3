// The main dialog's pictures: the skin, the button faces and the hint marker, kept as
// BMP files resources/ui/<id>.bmp (drawn by tools/make-art) and compiled into the
// program.
#pragma once

#include <cstdint>
#include <span>

#include "platform/Picture.h"

namespace zandrel {

constexpr int32_t SkinBitmap = 156;    // the dialog's whole client area, 227 x 328
constexpr int32_t MarkerBitmap = 158;  // the hint marker, 23 x 23, white where transparent

// The faces of one button look, in the order normal, hover, pressed, disabled.
struct FaceIds {
    int32_t normal;
    int32_t hover;
    int32_t pressed;
    int32_t disabled;
    friend bool operator==(const FaceIds&, const FaceIds&) = default;
};

constexpr FaceIds AutoPlayOffFaces{150, 151, 152, 164};
constexpr FaceIds AutoPlayOnFaces{153, 154, 155, 159};
constexpr FaceIds PlayHintFaces{144, 145, 146, 162};
constexpr FaceIds ShowHintFaces{147, 148, 149, 163};
constexpr FaceIds CollapseFaces{138, 139, 140, 160};  // while the dialog is expanded
constexpr FaceIds ExpandFaces{141, 142, 143, 161};    // while it is collapsed

constexpr int32_t FaceWidth = 103;
constexpr int32_t FaceHeight = 33;

struct ArtSize {
    int32_t id;
    int32_t width;
    int32_t height;
};
// Every picture the program has here, with the size it must have.
std::span<const ArtSize> UiArtSizes();

// The picture with this id, or no picture when the program has none (drawing it then
// draws nothing).
Picture LoadUiBitmap(int32_t id);

}  // namespace zandrel
