/*
 * Gives the size each embedded dialog picture must have, and loads a picture by finding its id
 * among the embedded art and reading that art as a BMP.
 */
#include "ui/UiArt.h"

#include "imaging/BmpFile.h"
#include "ui/UiArtData.h"

namespace zandrel {

namespace {

// Each button contributes four ids in FaceIds order (normal, hover, pressed, disabled), all sized
// FaceWidth x FaceHeight.
constexpr ArtSize Sizes[] = {
    {SkinBitmap, 227, 328},
    {MarkerBitmap, 23, 23},
    // AutoPlay while automatic play is off, and while it runs.
    {150, FaceWidth, FaceHeight}, {151, FaceWidth, FaceHeight}, {152, FaceWidth, FaceHeight}, {164, FaceWidth, FaceHeight},
    {153, FaceWidth, FaceHeight}, {154, FaceWidth, FaceHeight}, {155, FaceWidth, FaceHeight}, {159, FaceWidth, FaceHeight},
    // Play Hint and Show Hint.
    {144, FaceWidth, FaceHeight}, {145, FaceWidth, FaceHeight}, {146, FaceWidth, FaceHeight}, {162, FaceWidth, FaceHeight},
    {147, FaceWidth, FaceHeight}, {148, FaceWidth, FaceHeight}, {149, FaceWidth, FaceHeight}, {163, FaceWidth, FaceHeight},
    // Collapse while expanded, Expand while collapsed.
    {138, FaceWidth, FaceHeight}, {139, FaceWidth, FaceHeight}, {140, FaceWidth, FaceHeight}, {160, FaceWidth, FaceHeight},
    {141, FaceWidth, FaceHeight}, {142, FaceWidth, FaceHeight}, {143, FaceWidth, FaceHeight}, {161, FaceWidth, FaceHeight},
};

}  // namespace

std::span<const ArtSize> UiArtSizes() { return Sizes; }

Picture LoadUiBitmap(int32_t id) {
    // Linear search where the first entry with a matching id wins; only the picture from ReadBmp's
    // result is returned.
    for (const EmbeddedArt& art : EmbeddedUiArt())
        if (art.id == id) return ReadBmp(art.data, art.size).picture;
    // An id with no embedded art yields a default-constructed Picture.
    return Picture();
}

}  // namespace zandrel
