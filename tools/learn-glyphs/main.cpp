// zandrel-learn-glyphs: grows the text recogniser's glyph data file from recorded
// frames of the game whose text is known.
//
//   zandrel-learn-glyphs --frames <folder> --glyphs <imaging/glyphs.txt> [--work <folder>] [--dry-run]
//   zandrel-learn-glyphs --player --ask --frames <Learning folder> --glyphs <Glyphs.txt>
//
// Every <name>.json of the frames folder with its window capture is read; new glyphs
// are appended to their set in the data file (not with --dry-run). Pictures of the new
// glyphs and the learning log stay in <work>/unknown. Exit status 0 when nothing was
// refused, 1 when a contradicting entry was refused, frames could not be read or the
// work folder cannot be written, 2 on bad arguments.
//
// --player: the data file is a player's own, read beside the built-in table (created
// when missing). --ask: for every frame without its text (the screens the program kept
// while learning), shows what was read and asks for the text the game shows; the answer
// is written into the frame's JSON (not with --dry-run), so the next run does not ask
// again.
#include <cstdio>
#include <filesystem>
#include <fstream>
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

// Writes the text into the frame's JSON. False when the file cannot be rewritten.
bool SaveText(const std::filesystem::path& json, const std::string& text) {
    std::ifstream in(json);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    j["text"] = text;
    std::ofstream out(json, std::ios::binary | std::ios::trunc);
    out << j.dump() << "\n";
    return bool(out.flush());
}


}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    using namespace zandrel;
    using namespace zandrel::learn;
    fs::path frames, glyphsPath, work = fs::temp_directory_path() / "zandrel-learn-glyphs";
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

    std::string error;
    std::error_code ec;
    std::optional<GlyphFile> glyphs = player && !fs::exists(glyphsPath, ec)
                                          ? GlyphFile::Parse(NewPlayerGlyphText(), error)
                                          : GlyphFile::Load(glyphsPath, error);
    if (!glyphs) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<Recording> loaded;
    int unreadable = 0;
    KeptSampling kept;
    for (const fs::path& json : FrameFiles(frames)) {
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
        loaded.push_back(std::move(frame));
    }
    if (loaded.empty() && unreadable == 0) std::fprintf(stderr, "%s: no frames (<name>.json)\n", frames.string().c_str());

    const LearnReport report =
        LearnFromFrames(*glyphs, loaded, work, player ? GlyphTable() : std::span<const int32_t>{});
    if (!report.error.empty()) {
        std::fprintf(stderr, "%s\n", report.error.c_str());
        return 1;
    }
    for (const std::string& line : report.added) std::printf("added    %s\n", line.c_str());
    for (const std::string& line : report.problems) std::printf("problem  %s\n", line.c_str());
    for (const std::string& line : report.refused) std::printf("REFUSED  %s\n", line.c_str());
    std::printf("%d frames, %d readings used, %d entries added, %zu refused, %zu problems; glyph pictures in %s\n",
                report.framesRead, report.readingsUsed, report.glyphsAdded, report.refused.size(),
                report.problems.size(), (work / "unknown").string().c_str());
    if (!dryRun && report.glyphsAdded > 0 && !glyphs->Save(glyphsPath, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return report.refused.empty() && unreadable == 0 ? 0 : 1;
}
