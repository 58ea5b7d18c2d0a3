// zandrel-learn-glyphs: grows the text recogniser's glyph data file from recorded
// frames of the game whose text is known.
//
//   zandrel-learn-glyphs --frames <folder> --glyphs <imaging/glyphs.txt> [--work <folder>] [--dry-run]
//
// Every <name>.json of the frames folder with its window capture is read; new glyphs
// are appended to their set in the data file (not with --dry-run). Pictures of the new
// glyphs and the learning log stay in <work>/unknown. Exit status 0 when nothing was
// refused, 1 when a contradicting entry was refused, frames could not be read or the
// work folder cannot be written, 2 on bad arguments.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Frames.h"
#include "GlyphFile.h"
#include "Learner.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: zandrel-learn-glyphs --frames <folder> --glyphs <glyphs.txt> [--work <folder>] [--dry-run]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    using namespace zandrel::learn;
    fs::path frames, glyphsPath, work = fs::temp_directory_path() / "zandrel-learn-glyphs";
    bool dryRun = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--dry-run") dryRun = true;
        else if (i + 1 < argc && a == "--frames") frames = argv[++i];
        else if (i + 1 < argc && a == "--glyphs") glyphsPath = argv[++i];
        else if (i + 1 < argc && a == "--work") work = argv[++i];
        else return Usage();
    }
    if (frames.empty() || glyphsPath.empty()) return Usage();

    std::string error;
    std::optional<GlyphFile> glyphs = GlyphFile::Load(glyphsPath, error);
    if (!glyphs) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<Frame> loaded;
    int unreadable = 0;
    for (const fs::path& json : FrameFiles(frames)) {
        Frame frame;
        if (!LoadFrame(json, frame, error)) {
            std::fprintf(stderr, "%s: %s\n", json.string().c_str(), error.c_str());
            ++unreadable;
            continue;
        }
        loaded.push_back(std::move(frame));
    }
    if (loaded.empty() && unreadable == 0) std::fprintf(stderr, "%s: no frames (<name>.json)\n", frames.string().c_str());

    const LearnReport report = LearnFromFrames(*glyphs, loaded, work);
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
