/*
 * FrameLearner prepares the recogniser's learning folder, points the recogniser at it, and builds
 * a GlyphIndex over the current table. learn() reads each reading of a frame with the GlyphLearner
 * attached, then pulls any new signature lines from the learning log into Log. Each glyph whose
 * read character differs from the given text gets its signature from the log by checksum, or from
 * its own picture when it was misread, and is appended to the GlyphFile unless an equal entry
 * exists. After any append the table and index are rebuilt, so later readings see the new entries.
 */
#include "Learner.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "imaging/Checksum.h"
#include "imaging/ColorSearch.h"
#include "imaging/ExecutablePath.h"
#include "imaging/DibImage.h"
#include "imaging/GlyphIndex.h"
#include "imaging/GlyphSignature.h"
#include "imaging/PlayerGlyphs.h"
#include "imaging/GlyphLearner.h"
#include "imaging/TextReader.h"
#include "platform/FileCreate.h"
#include "platform/FileOpen.h"

namespace zandrel::learn {

namespace {

constexpr ColorRef White = Rgb(255, 255, 255);

// ",r,r,0,...,0,-1" to its runs (without the -1); false for a cut or garbled text.
bool RunsFromSignatureText(const std::string& text, std::vector<int32_t>& runs) {
    runs.clear();
    if (text.size() < 4 || text[0] != ',' || text.compare(text.size() - 3, 3, ",-1") != 0) return false;
    std::stringstream in(text.substr(1, text.size() - 4));
    for (std::string part; std::getline(in, part, ',');) {
        // Six digits at most keeps std::stoi within int range; a sign, a blank part or any other
        // character rejects the whole text.
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos || part.size() > 6) return false;
        runs.push_back(std::stoi(part));
    }
    // A text ending in a nonzero run is treated as cut and refused.
    return !runs.empty() && runs.back() == 0;
}

std::string Quoted(char c) { return std::string("\"") + c + "\""; }

}  // namespace

// The signature texts the recogniser logged, by checksum, read from the log as it grows.
class FrameLearner::Log {
public:
    explicit Log(std::filesystem::path path) : path_(std::move(path)) {}

    // The file is reopened on every call and lines up to linesRead_ are skipped, so each call
    // parses only lines added since the last one.
    void Update() {
        std::ifstream in(path_);
        std::string line;
        for (size_t n = 0; std::getline(in, line); ++n) {
            if (n < linesRead_) continue;
            ++linesRead_;
            unsigned checksum = 0;
            int counter = 0, used = 0;
            // %n is reached only when the literal " ; " after the counter matches too, so used
            // stays 0 for a line that stops early even though two fields were read.
            if (std::sscanf(line.c_str(), "case 0x%x: return 'new lett %d' ; %n", &checksum, &counter, &used) < 2 ||
                used == 0)
                continue;
            // The rest of the line after the matched prefix is the signature text; a later line
            // with the same checksum replaces the earlier one.
            signatures_[checksum] = line.substr(size_t(used));
        }
    }
    const std::string* Find(uint32_t checksum) const {
        const auto it = signatures_.find(checksum);
        return it == signatures_.end() ? nullptr : &it->second;
    }

private:
    std::filesystem::path path_;
    size_t linesRead_ = 0;
    std::map<uint32_t, std::string> signatures_;
};

FrameLearner::FrameLearner(GlyphFile& glyphs, const std::filesystem::path& work, std::span<const int32_t> readBeside)
    : glyphs_(glyphs), readBeside_(readBeside) {
    // The recogniser saves unknown glyphs and logs their signatures there; without it
    // nothing can be learned, and saying so beats a run that learns nothing quietly.
    const std::filesystem::path unknown = work / "unknown";
    std::error_code ec;
    std::filesystem::create_directories(unknown, ec);
    const std::filesystem::path probe = unknown / ("write-test." + platform::UnguessableName());
    platform::CreatedFile created = platform::CreateNewFile(probe, platform::FileAccess::OwnerOnly);
    if (!created.stream || !platform::CloseWritten(std::move(created.stream))) {
        // ec holds the reason only when create_directories failed, so a folder that exists but
        // refuses files gets no parenthesis.
        report_.error = platform::Utf8String(unknown) + ": cannot be written" + (ec ? " (" + ec.message() + ")" : "");
        std::filesystem::remove(probe, ec);
        return;
    }
    std::filesystem::remove(probe, ec);
    // The recogniser derives its folder from the executable's path, cut before its
    // last capital R.
    SetExecutablePath(work / "R");
    const std::string prefix = LearningPrefix();
    learner_ = std::make_unique<GlyphLearner>(prefix);
    // The log of an earlier run in the same folder goes now, not at this run's first
    // line: read before that, its lines would be counted as read in the new log.
    std::filesystem::remove(LearningLogPath(prefix), ec);
    log_ = std::make_unique<Log>(LearningLogPath(prefix));
    // index_ is built over table_, so wherever table_ is replaced, index_ is rebuilt right after
    // it.
    table_ = table();
    index_ = std::make_unique<GlyphIndex>(table_);
}

FrameLearner::~FrameLearner() {
    // learner_ is set only after SetExecutablePath ran, so the path is reset only by a learner
    // that set it.
    if (learner_) SetExecutablePath({});
}

std::vector<int32_t> FrameLearner::table() const {
    return readBeside_.empty() ? glyphs_.Table() : JoinGlyphTables(readBeside_, glyphs_);
}

void FrameLearner::learn(Recording& frame) {
    // A learner whose constructor failed counts no frames and learns nothing; report().error says
    // why.
    if (!learner_) return;
    ++report_.framesRead;
    const Frame page(std::move(frame.window));
    for (const Reading& reading : frame.readings) {
        const std::string where = frame.name + " (" + reading.what + ")";
        if (!glyphs_.Set(reading.glyphSet)) {
            report_.problems.push_back(where + ": the data file has no glyph set " +
                                       std::to_string(reading.glyphSet));
            continue;
        }
        if (reading.text.empty()) {
            report_.problems.push_back(where + ": no text given (\"text\" of the frame, or --ask); not used");
            continue;
        }
        const TextReader reader(*index_, reading.glyphSet);
        const TextStyle style{reading.ink, White, reading.tolerance, 1, true};
        // Passing the learner makes the recogniser save and log every glyph it does not know;
        // Update right after brings those log lines into Log before any lookup below.
        const std::string read = reader.read(page, reading.rect, style, learner_.get());
        log_->Update();
        // Positions are matched one to one, so any length difference drops the reading: text "123"
        // read as "12" gives 2 against 3.
        if (read.size() != reading.text.size()) {
            report_.problems.push_back(where + ": " + std::to_string(read.size()) + " glyphs read (\"" + read +
                                       "\") but the text \"" + reading.text + "\" has " +
                                       std::to_string(reading.text.size()) + " characters; not used");
            continue;
        }
        ++report_.readingsUsed;
        const std::vector<Rect> boxes = reader.cutGlyphs(page, reading.rect, style);
        bool grown = false;
        for (size_t p = 0; p < read.size() && p < boxes.size(); ++p) {
            const char shown = reading.text[p];
            // Space (0x20) is refused too: the given text has its spaces removed.
            if (shown < 0x21 || shown > 0x7E) {
                report_.problems.push_back(where + " glyph " + std::to_string(p + 1) +
                                           ": the text has no printable character there; not used");
                continue;
            }
            const std::string at = where + " glyph " + std::to_string(p + 1) + " " + Quoted(shown);
            if (read[p] == shown) continue;
            // A glyph read as another character was accepted by a near entry of
            // that one: its exact entry, which wins over near ones, is added too.
            if (read[p] != UnknownGlyph)
                report_.problems.push_back(at + ": read as " + Quoted(read[p]) +
                                           " by an entry of that character");
            Picture twoColour;
            IsolateColor(page.cut(boxes[p]), reading.ink, White, twoColour, reading.tolerance);
            // The glyph cut is isolated to ink on white and its checksum, seeded with 0xFFFFFFFF,
            // is the key Log is searched by.
            uint32_t checksum = 0xFFFFFFFF;
            PictureChecksum(twoColour, checksum);
            const std::string* text = log_->Find(checksum);
            // The recogniser logs only glyphs it did not know: a misread one's
            // signature is taken from its picture.
            std::string misread;
            if (!text && read[p] != UnknownGlyph) {
                DibImage image;
                image.LoadFromBitmap(twoColour);
                if (!image.IsPaletted()) {
                    misread = SignatureText(GlyphSignature(image, White));
                    text = &misread;
                }
            }
            std::vector<int32_t> entry;
            if (!text || !RunsFromSignatureText(*text, entry)) {
                report_.problems.push_back(at + ": no complete signature in the learning log");
                continue;
            }
            // An entry equal to one already in the set is never appended. When it already stands
            // for the same character, as for the second "1" of "11" after the first was added in
            // this reading, it is skipped without a refusal.
            if (const GlyphEntry* known = glyphs_.Find(reading.glyphSet, entry)) {
                // The last value of an entry is its character code, as appended below.
                const char before = GlyphCharacter(known->values.back());
                if (before != shown)
                    report_.refused.push_back(at + ": the same glyph is " + Quoted(before) + " on line " +
                                              std::to_string(known->line) + " of the data file; not added");
                continue;
            }
            // Width is the sum of the runs before the first 0 and height the number of zeros: runs
            // 3, 0, 2, 0 give 3 x 2.
            const int32_t width = [&] {
                int32_t w = 0;
                for (size_t k = 0; k < entry.size() && entry[k] != 0; ++k) w += entry[k];
                return w;
            }();
            const int32_t height = int32_t(std::count(entry.begin(), entry.end(), 0));
            entry.push_back(GlyphCode(shown));
            const std::string comment = Quoted(shown) + " " + std::to_string(width) + " x " +
                                        std::to_string(height) + ", " + frame.name + " " + reading.what;
            std::string error;
            if (!glyphs_.Append(reading.glyphSet, entry, comment, error)) {
                report_.problems.push_back(at + ": " + error);
                continue;
            }
            ++report_.glyphsAdded;
            report_.added.push_back(at + ": set " + std::to_string(reading.glyphSet) + ", " +
                                    std::to_string(width) + " x " + std::to_string(height));
            grown = true;
        }
        // Only a reading that added entries rebuilds the table and index; until then the same
        // reading finds its own additions through glyphs_.Find, not through the index.
        if (grown) {
            table_ = table();
            index_ = std::make_unique<GlyphIndex>(table_);
        }
    }
}

LearnReport LearnFromFrames(GlyphFile& glyphs, std::vector<Recording>& frames, const std::filesystem::path& work,
                            std::span<const int32_t> readBeside) {
    // When the constructor fails, every learn call returns at once and the report carries only the
    // error.
    FrameLearner learner(glyphs, work, readBeside);
    for (Recording& frame : frames) learner.learn(frame);
    return learner.report();
}

}  // namespace zandrel::learn
