// zandrel-learn-glyphs: grows the text recogniser's glyph data file from recorded
// frames of the game whose text is known.
//
//   zandrel-learn-glyphs --frames <folder> --glyphs <imaging/glyphs.txt> [--work <folder>] [--dry-run]
//   zandrel-learn-glyphs --player --ask --frames <Learning folder> --glyphs <Glyphs.txt>
//
// Every <name>.json of the frames folder with its window capture is read, one frame at
// a time; new glyphs are appended to their set in the data file (not with --dry-run).
// Pictures of the new glyphs and the learning log stay in <work>/unknown: a folder of
// the user's own that no other user may write into (made when missing), or without
// --work a new private temporary folder removed at the end. Exit status 0 when nothing
// was refused, 1 when a contradicting entry was refused, frames could not be read or
// the work folder is refused or cannot be written, 2 on bad arguments.
//
// --player: the data file is a player's own, read beside the built-in table (created
// when missing). --ask: for every frame without its text (the screens the program kept
// while learning), shows what was read and asks for the text the game shows; the answer
// is written into the frame's JSON (not with --dry-run), so the next run does not ask
// again.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Frames.h"
#include "imaging/GlyphFile.h"
#include "imaging/GlyphTable.h"
#include "imaging/PlayerGlyphs.h"
#include "Learner.h"
#include "platform/FileReplacement.h"
#include "platform/PrivateFolder.h"
#include "tools/common/JsonFile.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: zandrel-learn-glyphs --frames <folder> --glyphs <glyphs.txt> [--player] [--ask] "
                         "[--work <folder>] [--dry-run]\n");
    return 2;
}

// The text the player types for a frame: spaces dropped; empty to skip the frame.
std::string AskText(const zandrel::learn::Recording& frame) {
    std::printf("%s: read as \"%s\". Type the text the game shows (Enter skips): ", frame.name.c_str(),
                frame.read.c_str());
    std::fflush(stdout);
    std::string line;
    if (!std::getline(std::cin, line)) return {};
    std::string text;
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\r') text += c;
    return text;
}

// Writes the text into the frame's JSON, replacing the file whole: a crash half way
// leaves the old JSON. False when the file cannot be rewritten.
bool SaveText(const std::filesystem::path& json, const std::string& text) {
    nlohmann::json j;
    std::string error;
    if (!zandrel::tools::ReadJsonFile(json, zandrel::learn::MaxFrameJsonBytes, j, error) || !j.is_object()) return false;
    j["text"] = text;
    return zandrel::platform::ReplaceFileWith(json, j.dump() + "\n", zandrel::platform::FileAccess::AsUsual).empty();
}

// The work folder the player named: used when it is a folder of their own that nobody
// else may write into (made so when missing); "" or why not. Anything else that has
// the name is left to the learner, which says it cannot be written.
std::string UsableWorkFolder(const std::filesystem::path& work) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(work, ec);
    if (status.type() == fs::file_type::not_found) {
        if (!fs::create_directories(work, ec)) return "cannot be made (" + ec.message() + ")";
        fs::permissions(work, fs::perms::owner_all, ec);
        return "";
    }
    if (!fs::is_directory(status) && !fs::is_symlink(status)) return "";
    return zandrel::platform::CheckOwnPrivateFolder(work);
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    using namespace zandrel;
    using namespace zandrel::learn;
    fs::path frames, glyphsPath, work;
    bool dryRun = false, player = false, ask = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--dry-run") dryRun = true;
        else if (a == "--player") player = true;
        else if (a == "--ask") ask = true;
        else if (i + 1 < argc && a == "--frames") frames = argv[++i];
        else if (i + 1 < argc && a == "--glyphs") glyphsPath = argv[++i];
        else if (i + 1 < argc && a == "--work") work = argv[++i];
        else return Usage();
    }
    if (frames.empty() || glyphsPath.empty()) return Usage();

    // Without --work, a new folder of the user's alone, gone at the end: a shared
    // temporary folder's fixed name could be anybody's.
    const bool keepWork = !work.empty();
    std::optional<platform::TemporaryFolder> temporaryWork;
    if (keepWork) {
        if (const std::string refused = UsableWorkFolder(work); !refused.empty()) {
            std::fprintf(stderr, "%s: %s; give --work a folder of your own that no other user may write into\n",
                         work.string().c_str(), refused.c_str());
            return 1;
        }
    } else {
        temporaryWork.emplace("zandrel-learn-glyphs-");
        if (temporaryWork->path().empty()) {
            std::fprintf(stderr, "%s; give --work a folder of your own\n", temporaryWork->error().c_str());
            return 1;
        }
        work = temporaryWork->path();
    }

    std::string error;
    std::error_code ec;
    std::optional<GlyphFile> glyphs = player && !fs::exists(fs::symlink_status(glyphsPath, ec))
                                          ? GlyphFile::Parse(NewPlayerGlyphText(), error)
                                          : GlyphFile::Load(glyphsPath, error);
    if (!glyphs) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    FrameLearner learner(*glyphs, work, player ? GlyphTable() : std::span<const int32_t>{});
    if (!learner.error().empty()) {
        std::fprintf(stderr, "%s\n", learner.error().c_str());
        return 1;
    }
    // One frame at a time: read, asked about, learned from and let go.
    int unreadable = 0, frameCount = 0;
    KeptSampling kept;
    for (const fs::path& json : FrameFiles(frames)) {
        ++frameCount;
        Recording frame;
        if (!LoadFrame(json, frame, error, &kept)) {
            std::fprintf(stderr, "%s: %s\n", json.string().c_str(), error.c_str());
            ++unreadable;
            continue;
        }
        if (!frame.skipped.empty()) std::printf("%s: %s\n", frame.name.c_str(), frame.skipped.c_str());
        const bool untold = !frame.readings.empty() && frame.readings.front().text.empty();
        if (ask && untold) {
            const std::string text = AskText(frame);
            if (text.empty()) continue;
            if (!Printable(text)) {
                std::fprintf(stderr, "%s: the text holds a character that is not printable ASCII; skipped\n",
                             frame.name.c_str());
                continue;
            }
            for (Reading& r : frame.readings) r.text = text;
            if (!dryRun && !SaveText(json, text)) std::fprintf(stderr, "%s: the text could not be written\n", json.string().c_str());
        }
        learner.learn(frame);
    }
    if (frameCount == 0) std::fprintf(stderr, "%s: no frames (<name>.json)\n", frames.string().c_str());

    const LearnReport& report = learner.report();
    for (const std::string& line : report.added) std::printf("added    %s\n", line.c_str());
    for (const std::string& line : report.problems) std::printf("problem  %s\n", line.c_str());
    for (const std::string& line : report.refused) std::printf("REFUSED  %s\n", line.c_str());
    std::printf("%d frames, %d readings used, %d entries added, %zu refused, %zu problems; %s\n", report.framesRead,
                report.readingsUsed, report.glyphsAdded, report.refused.size(), report.problems.size(),
                keepWork ? ("glyph pictures in " + (work / "unknown").string()).c_str()
                         : "give --work <folder> to keep the glyph pictures");
    if (!dryRun && report.glyphsAdded > 0 && !glyphs->Save(glyphsPath, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return report.refused.empty() && unreadable == 0 ? 0 : 1;
}
