/*
 * Round-trips the picture through a DibImage so its rows and columns can be reversed.
 */
#include "imaging/Mirror.h"

#include "imaging/DibImage.h"

namespace zandrel {

bool MirrorBitmap(Picture& bitmap, int32_t kind) {
    DibImage image;
    image.LoadFromBitmap(bitmap);
    if (kind == 1 || kind == 3) image.FlipRows();
    if (kind == 2 || kind == 3) image.MirrorColumns();
    bitmap = image.ToBitmap();
    return true;
}

}  // namespace zandrel
