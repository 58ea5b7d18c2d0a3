// Picture loading: any bytes as a BMP or PNG file. A picture that loads is within the
// size limit and every pixel reads; a file that does not gives a message.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "imaging/BmpFile.h"
#include "tools/common/PictureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zandrel;
    const std::vector<uint8_t> bytes(data, data + size);
    const tools::PictureFileResult r = tools::DecodePictureBytes(bytes, "input");
    if (r.picture.isNull()) {
        if (r.error.empty()) std::abort();
        return 0;
    }
    if (!r.error.empty() || r.picture.width() > MaxPictureSide || r.picture.height() > MaxPictureSide) std::abort();
    uint32_t sum = 0;
    for (int32_t y = 0; y < r.picture.height(); ++y)
        for (int32_t x = 0; x < r.picture.width(); ++x) sum += r.picture.pixel(x, y);
    // Outside the picture every pixel is black.
    if (r.picture.pixel(-1, 0) != 0 || r.picture.pixel(r.picture.width(), r.picture.height()) != 0) std::abort();
    return int(sum & 0);
}
