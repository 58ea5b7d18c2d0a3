/*
 * Turns a two-colour picture into row-by-row run lengths, and writes such a list as the
 * comma-separated text the learning log uses.
 */
#include "imaging/GlyphSignature.h"

namespace zandrel {

std::vector<int32_t> GlyphSignature(const DibImage& image, ColorRef background) {
    std::vector<int32_t> signature;
    if (!image.IsValid() || image.Width() <= 0 || image.Height() <= 0) return signature;
    const int32_t w = image.Width(), h = image.Height();
    const uint8_t bb = BlueOf(background), bg = GreenOf(background), br = RedOf(background);
    const bool paletted = image.IsPaletted();
    for (int32_t y = 0; y < h; ++y) {
        // Rows are read from the top of the glyph, which is storage row h - 1 - y.
        const int32_t storageRow = h - 1 - y;
        const uint8_t* row = paletted ? nullptr : image.RowBits(uint32_t(storageRow));
        const auto isBackground = [&](int32_t x) {
            if (paletted) {
                const RgbQuad q = image.ReadPixel(x, storageRow);
                return q.blue == bb && q.green == bg && q.red == br;
            }
            // Three bytes a pixel, in blue, green, red order, matching the comparison below.
            const uint8_t* px = row + 3 * size_t(x);
            return px[0] == bb && px[1] == bg && px[2] == br;
        };
        // The run opens on pixel 0, so a row one pixel wide gives the single run 1.
        int32_t run = 1;
        bool current = isBackground(0);
        for (int32_t x = 1; x < w; ++x) {
            const bool b = isBackground(x);
            if (b == current) {
                ++run;
                continue;
            }
            signature.push_back(run);
            run = 1;
            current = b;
        }
        signature.push_back(run);
        // The 0 closes the row whatever colour it ended in.
        signature.push_back(0);
    }
    signature.push_back(-1);
    return signature;
}

std::string SignatureText(const std::vector<int32_t>& signature) {
    std::string text = ",";
    for (size_t k = 0; k < signature.size() && signature[k] >= 0; ++k) {
        text += std::to_string(signature[k]);
        // A 0 is the last row end when the list stops after it or a negative value follows. For 1,
        // 5, 1, 0, -1 the text is ",1,5,1,0,-1".
        const bool lastRowEnd = signature[k] == 0 && (k + 1 >= signature.size() || signature[k + 1] < 0);
        text += lastRowEnd ? ",-1" : ",";
    }
    return text;
}

}  // namespace zandrel
