// The text reader on random pictures and rectangles, in both glyph sets of
// the built-in table: every character read is one the set's entries stand for, or "."
// for a glyph that matches nothing; rectangles that leave the picture read black there.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "FuzzPictures.h"
#include "imaging/GlyphTable.h"
#include "imaging/TextReader.h"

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

    const TextReader reader(BuiltInGlyphIndex(), setId);
    const TextStyle style{ink, background, tolerance, gap, trim};
    if (!alphabets[which].count(reader.recognize(picture, style))) std::abort();
    const std::string text = reader.read(Frame(std::move(picture)), rect, style);
    for (char c : text)
        if (!alphabets[which].count(c)) std::abort();
    return 0;
}
