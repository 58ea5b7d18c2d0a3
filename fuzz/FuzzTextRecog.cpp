// ReadText and RecognizeGlyph on random pictures and rectangles, in both glyph sets of
// the built-in table: every character read is one the set's entries stand for, or "."
// for a glyph that matches nothing; rectangles that leave the picture read black there.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "FuzzPictures.h"
#include "imaging/Capture.h"
#include "imaging/GlyphTable.h"
#include "imaging/TextRecog.h"

namespace {

using namespace zandrel;

// The characters the entries of the set stand for, and ".".
std::set<char> Alphabet(int32_t setId) {
    std::set<char> out{UnknownGlyph};
    const std::span<const int32_t> table = GlyphTable();
    const GlyphSetInfo info = FindGlyphSet(table, setId);
    for (size_t i = info.first; i < info.end; ++i)
        if (table[i] < 0) out.insert(GlyphCharacter(table[i]));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::set<char> alphabets[2] = {Alphabet(CounterGlyphSet), Alphabet(PuzzleGlyphSet)};
    FuzzedDataProvider in(data, size);
    const int which = in.ConsumeIntegralInRange<int>(0, 1);
    const int32_t setId = which == 0 ? CounterGlyphSet : PuzzleGlyphSet;
    const ColorRef ink = in.ConsumeBool() ? Rgb(0, 0, 0) : in.ConsumeIntegral<uint32_t>() & 0xFFFFFF;
    const ColorRef background = Rgb(255, 255, 255);
    const int32_t tolerance = in.ConsumeIntegralInRange<int32_t>(0, 60);
    const int32_t gap = in.ConsumeIntegralInRange<int32_t>(-2, 6);
    const bool trim = in.ConsumeBool();
    Rect rect;
    rect.left = in.ConsumeIntegralInRange<int32_t>(-20, 80);
    rect.top = in.ConsumeIntegralInRange<int32_t>(-20, 40);
    rect.right = rect.left + in.ConsumeIntegralInRange<int32_t>(-3, 90);
    rect.bottom = rect.top + in.ConsumeIntegralInRange<int32_t>(-3, 40);
    Picture picture = fuzz::FuzzPicture(in, 72, 36, true);

    TextRecog recog;
    recog.Setup(0x4242, setId);  // any window but the desktop reads the snapshot
    if (!alphabets[which].count(recog.RecognizeGlyph(picture, ink, background, tolerance))) std::abort();
    WindowSnapshot = std::move(picture);
    const std::string text = recog.ReadText(rect, ink, background, false, tolerance, gap, trim);
    for (char c : text)
        if (!alphabets[which].count(c)) std::abort();
    WindowSnapshot.reset();
    return 0;
}
