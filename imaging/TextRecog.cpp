/*
 * Reads a line of one-colour glyphs. CutGlyphs captures the rectangle once, reduces it to two
 * colours and splits it at blank columns with FindGlyphStart and FindGlyphEnd. ReadText captures
 * each box again, and RecognizeGlyph looks its signature up in the chosen index or the active one.
 * Unknown glyphs may go to LearnGlyph, whose counter and checksums live in one process-wide state
 * that ResetLearningState clears.
 */
#include "imaging/TextRecog.h"

#include <algorithm>
#include <cstdio>

#include "imaging/BmpFile.h"
#include "imaging/Checksum.h"
#include "imaging/ColorSearch.h"
#include "imaging/DebugLog.h"
#include "imaging/DibImage.h"
#include "imaging/ExecutablePath.h"
#include "imaging/ActiveGlyphTable.h"
#include "imaging/GlyphSignature.h"
#include "platform/FileOpen.h"

namespace zandrel {

namespace {

// Created on first use and shared by every TextRecog, because the static LearnGlyph has no object
// to keep it in.
LearningState& Learning() {
    static LearningState state;
    return state;
}

int32_t Saturate(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The columns and rows of the two-colour picture that stand for the rectangle.
int64_t ColumnsOf(const Picture& p, const Rect& rect) { return std::min<int64_t>(rect.width(), p.width()); }
int64_t RowsOf(const Picture& p, const Rect& rect) { return std::min<int64_t>(rect.height(), p.height()); }

bool ColumnHasInk(const Picture& p, int64_t rows, int32_t x, ColorRef ink) {
    // Only the low 24 bits of the ink take part, so ink values that differ only above them find
    // the same pixels.
    const ColorRef wanted = ink & 0x00FFFFFF;
    for (int32_t y = 0; y < rows; ++y)
        if (p.pixel(x, y) == wanted) return true;
    return false;
}

}  // namespace

void TextRecog::Setup(WindowHandle source, int32_t glyphSetId) {
    source_ = source;
    glyphSetId_ = glyphSetId;
}

void TextRecog::UseGlyphIndex(const GlyphIndex& index, Lookup lookup) {
    index_ = &index;
    lookup_ = lookup;
}

std::vector<Rect> TextRecog::CutGlyphs(const Rect& rect, ColorRef ink, ColorRef background, int32_t tolerance,
                                       int32_t gap, bool trim) const {
    std::vector<Rect> boxes;
    Picture twoColour;
    {
        Picture capture;
        CaptureRect(source_, rect, capture, false);
        IsolateColor(capture, ink, background, twoColour, tolerance);
    }
    if (!twoColour) return boxes;
    const int64_t columns = ColumnsOf(twoColour, rect);
    const int32_t lastRow = int32_t(RowsOf(twoColour, rect)) - 1;  // the trim search leaves it out
    int32_t x = 0;
    for (;;) {
        // b is a blank column and e the first blank column after the glyph, so each box keeps one
        // blank column on both sides. For blank, blank, ink, ink, blank this gives b = 1, e = 4
        // and a box from rect.left + 1 to rect.left + 4.
        const int32_t b = FindGlyphStart(twoColour, rect, x, ink);
        if (b == -1) break;
        const int32_t e = FindGlyphEnd(twoColour, rect, b + 1, ink);
        if (e == -1) break;
        Rect box{Saturate(int64_t(rect.left) + b), rect.top, Saturate(int64_t(rect.left) + e), rect.bottom};
        if (trim) {
            Point top{-1, -1}, bottom{-1, -1};
            // The two searches over columns b to e differ in one argument and give the first and
            // last ink rows; their y, offset by rect.top, narrow the box.
            FindColorPixel(twoColour, ink, top, b, 0, e, lastRow, 1, 0, false);
            FindColorPixel(twoColour, ink, bottom, b, 0, e, lastRow, 1, 1, false);
            box.top = Saturate(int64_t(rect.top) + top.y);
            box.bottom = Saturate(int64_t(rect.top) + bottom.y);
        }
        boxes.push_back(box);
        // A gap that would lead back onto this glyph would read it for ever.
        const int64_t next = std::max<int64_t>(int64_t(e) + gap - 1, int64_t(b) + 1);
        // With e = 4, gap 1 resumes at column 4 and gap 0 at column 3, while gap -5 with b = 1 is
        // raised to 2. The cut stops once that column lies past the picture.
        if (next >= columns) break;
        x = int32_t(next);
    }
    return boxes;
}

std::string TextRecog::ReadText(const Rect& rect, ColorRef ink, ColorRef background, bool learn, int32_t tolerance,
                                int32_t gap, bool trim) {
    const std::string prefix = learn ? LearningPrefix() : std::string();
    std::string text;
    for (const Rect& box : CutGlyphs(rect, ink, background, tolerance, gap, trim)) {
        Picture glyph;
        CaptureRect(source_, box, glyph, false);
        // Unknown glyphs are appended too, so the text has one character per box.
        const char c = RecognizeGlyph(glyph, ink, background, tolerance);
        if (c == UnknownGlyph && learn) LearnGlyph(glyph, ink, background, tolerance, prefix);
        text += c;
    }
    return text;
}

char TextRecog::RecognizeGlyph(const Picture& glyph, ColorRef ink, ColorRef background, int32_t tolerance) const {
    std::vector<int32_t> signature;
    {
        Picture twoColour;
        if (!IsolateColor(glyph, ink, background, twoColour, tolerance)) return UnknownGlyph;
        DibImage image;
        image.LoadFromBitmap(twoColour);
        signature = GlyphSignature(image, background);
    }
    const GlyphIndex& index = index_ ? *index_ : ActiveGlyphIndex();
    if (lookup_ == Lookup::Linear) return MatchGlyph(index.table(), glyphSetId_, signature);
    return index.Match(glyphSetId_, signature);
}

void TextRecog::LearnGlyph(const Picture& glyph, ColorRef ink, ColorRef background, int32_t tolerance,
                           const std::string& prefix) {
    Picture twoColour;
    if (!IsolateColor(glyph, ink, background, twoColour, tolerance)) return;
    LearningState& state = Learning();
    // The counter is raised before the duplicate test and lowered again on a duplicate, so file
    // numbers stay contiguous. After 3 saves a repeat leaves it at 3, and the next new glyph
    // becomes 4.
    const int32_t n = ++state.counter;
    const std::string fileName = prefix + std::to_string(n) + ".bmp";
    uint32_t checksum = 0xFFFFFFFF;
    PictureChecksum(twoColour, checksum);
    if (std::find(state.checksums.begin(), state.checksums.end(), checksum) != state.checksums.end()) {
        --state.counter;
        return;
    }
    state.checksums.push_back(checksum);
    // The file holds the glyph as captured, not its two-colour form; it is written, and its
    // checksum kept, even when the log line below is skipped.
    SaveBitmapFile(glyph, fileName.c_str());
    DibImage image;
    image.LoadFromBitmap(twoColour);
    if (image.IsPaletted()) return;
    char head[64];
    std::snprintf(head, sizeof head, "case 0x%x: return 'new lett %d' ; ", unsigned(checksum), int(n));
    WriteDebugLogLine(LearningLogPath(prefix), head + SignatureText(GlyphSignature(image, background)));
}

int32_t TextRecog::FindGlyphStart(const Picture& twoColour, const Rect& rect, int32_t x, ColorRef ink) {
    const int64_t columns = ColumnsOf(twoColour, rect), rows = RowsOf(twoColour, rect);
    bool armed = false;
    // A negative x starts at column 0. 'armed' turns on only at a blank column, so ink already
    // present at x is passed over. For ink, ink, blank, ink from x = 0 the result is 2.
    for (int64_t c = std::max(x, 0); c < columns; ++c) {
        const bool inked = ColumnHasInk(twoColour, rows, int32_t(c), ink);
        if (!inked) armed = true;
        else if (armed) return int32_t(c - 1);
    }
    return -1;
}

int32_t TextRecog::FindGlyphEnd(const Picture& twoColour, const Rect& rect, int32_t x, ColorRef ink) {
    const int64_t columns = ColumnsOf(twoColour, rect), rows = RowsOf(twoColour, rect);
    for (int64_t c = std::max(x, 0); c < columns; ++c)
        if (!ColumnHasInk(twoColour, rows, int32_t(c), ink)) return int32_t(c);
    return -1;
}

std::string LearningPrefix() {
    const std::string exe = platform::Utf8String(ExecutablePath());
    const size_t r = exe.rfind('R');
    // The 'R' itself is cut off too: an executable path of /a/b/Rx gives /a/b/unknown/new_lett_.
    const std::string base = r == std::string::npos ? std::string() : exe.substr(0, r);
    return platform::Utf8String(platform::Utf8Path(base + "unknown") / "new_lett_");
}

std::filesystem::path LearningLogPath(const std::string& prefix) {
    return platform::Utf8Path(prefix).parent_path() / "DebugLog.txt";
}

const LearningState& CurrentLearningState() { return Learning(); }

void ResetLearningState() {
    Learning() = LearningState{};
    ResetDebugLog();
}

int32_t ParseNumber(std::string_view text) {
    // Unsigned arithmetic keeps the wrap defined: "4294967295" gives -1. "-1a2" gives -12, since
    // only the digits 1 and 2 are read.
    uint32_t value = 0;
    for (const char c : text)
        if (c >= '0' && c <= '9') value = value * 10u + uint32_t(c - '0');
    if (!text.empty() && text.front() == '-') value = 0u - value;
    return int32_t(value);
}

}  // namespace zandrel
