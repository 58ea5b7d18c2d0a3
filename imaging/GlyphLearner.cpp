/*
 * Saves each new unknown glyph once and logs its signature. learn isolates the glyph's ink and
 * skips any glyph whose two-colour checksum it has already seen. It numbers the rest from 1 for
 * their bitmap names and writes one log line for each, and the first of these lines replaces the
 * log.
 */
#include "imaging/GlyphLearner.h"

#include <algorithm>
#include <cstdio>

#include "imaging/BmpFile.h"
#include "imaging/Checksum.h"
#include "imaging/ColorSearch.h"
#include "imaging/DebugLog.h"
#include "imaging/DibImage.h"
#include "imaging/ExecutablePath.h"
#include "imaging/GlyphSignature.h"
#include "platform/FileOpen.h"

namespace zandrel {

GlyphLearner::GlyphLearner(std::string prefix) : prefix_(std::move(prefix)) {}

void GlyphLearner::learn(const Picture& glyph, const TextStyle& style) {
    Picture twoColour;
    if (!IsolateColor(glyph, style.ink, style.background, twoColour, style.tolerance)) return;
    uint32_t checksum = 0xFFFFFFFF;
    PictureChecksum(twoColour, checksum);
    // Deduplication goes by the isolated picture, so two captures that isolate to the same pixels
    // count once.
    if (std::find(checksums_.begin(), checksums_.end(), checksum) != checksums_.end()) return;
    checksums_.push_back(checksum);
    const int32_t n = ++counter_;
    SaveBitmapFile(glyph, (prefix_ + std::to_string(n) + ".bmp").c_str());
    DibImage image;
    image.LoadFromBitmap(twoColour);
    // A paletted image keeps its saved bitmap but gets no log line.
    if (image.IsPaletted()) return;
    char head[64];
    std::snprintf(head, sizeof head, "case 0x%x: return 'new lett %d' ; ", unsigned(checksum), int(n));
    WriteDebugLogLine(LearningLogPath(prefix_), head + SignatureText(GlyphSignature(image, style.background)),
                      !logStarted_);
    logStarted_ = true;
}

std::string LearningPrefix() {
    const std::string exe = platform::Utf8String(ExecutablePath());
    // "/a/b/Rx" gives the base "/a/b/" and the prefix "/a/b/unknown/new_lett_".
    const size_t r = exe.rfind('R');
    const std::string base = r == std::string::npos ? std::string() : exe.substr(0, r);
    return platform::Utf8String(platform::Utf8Path(base + "unknown") / "new_lett_");
}

std::filesystem::path LearningLogPath(const std::string& prefix) {
    return platform::Utf8Path(prefix).parent_path() / "DebugLog.txt";
}

}  // namespace zandrel
