// Writes BMP files of known content for a decoder we did not write to check.
// Pixel (x, y) of every sample is Rgb(x * 7 + y, y * 5 + 3 * x, x ^ y) (mod 256), on
// paletted samples through a palette where entry i is Rgb(i, 255 - i, i * 3).
#include <cstdio>
#include <string>

#include "imaging/BmpFile.h"
#include "support/Pictures.h"

using namespace zandrel;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_sample_bmps FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    for (int32_t width : {1, 13, 103}) {
        const Picture p = testing::Gradient(width, 11, 24);
        ok &= SaveBitmapFile(p, (dir + "/rgb_" + std::to_string(width) + ".bmp").c_str());
        ok &= SaveBitmapFile(testing::Gradient(width, 11, 32), (dir + "/rgbx_" + std::to_string(width) + ".bmp").c_str());
    }
    for (uint16_t bits : {uint16_t(1), uint16_t(4), uint16_t(8)}) {
        Picture p = Picture::create(13, 11, bits);
        for (size_t i = 0; i < p.palette().size(); ++i) p.palette()[i] = RgbQuad{uint8_t(i * 3), uint8_t(255 - i), uint8_t(i), 0};
        // index of (x, y) = (x + 2y) mod colours
        const int colours = 1 << bits;
        for (int32_t y = 0; y < 11; ++y)
            for (int32_t x = 0; x < 13; ++x) {
                const int index = (x + 2 * y) % colours;
                uint8_t* row = p.row(y);
                if (bits == 8) row[x] = uint8_t(index);
                else if (bits == 4) row[x / 2] |= uint8_t(x % 2 == 0 ? index << 4 : index);
                else row[x / 8] |= uint8_t(index << (7 - x % 8));
            }
        ok &= SaveBitmapFile(p, (dir + "/indexed_" + std::to_string(bits) + ".bmp").c_str());
    }
    return ok ? 0 : 1;
}
