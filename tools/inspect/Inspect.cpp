// zandrel-inspect: runs locate passes over a window capture and tells what the
// program sees in it, as JSON. The capture is taken as a whole browser window: the
// window's width and height are the picture's.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "desktop/ScanTable.h"
#include "desktop/ScreenMarkers.h"
#include "game/Templates.h"
#include "imaging/BmpFile.h"
#include "imaging/Drawing.h"
#include "imaging/FileBytes.h"
#include "imaging/GlyphTables.h"
#include "imaging/PlayerGlyphs.h"
#include "tools/common/PictureFile.h"
#include "tools/inspect/GroundTruth.h"
#include "tools/inspect/Judge.h"
#include "tools/inspect/Reading.h"

namespace zandrel::inspect {
namespace {

// A ground truth file is a few kilobytes.
constexpr size_t MaxTruthBytes = size_t(1) << 24;

// Only the last four characters count, all lower or all upper case; ".Png" is taken as BMP, and a
// name shorter than four characters never matches.
bool IsPngName(const std::string& path) {
    const std::string tail = path.size() >= 4 ? path.substr(path.size() - 4) : path;
    return tail == ".png" || tail == ".PNG";
}

// PNG when the name ends in .png, else BMP; "" or why the file was not written.
std::string WritePicture(const Picture& picture, const std::string& path) {
    std::string error;
    // SavePng's message already starts with the path.
    if (IsPngName(path)) return tools::SavePng(picture, path, &error) ? "" : error;
    return SaveBitmapFile(picture, path.c_str()) ? "" : path + ": cannot write the BMP file";
}

// Points as [x, y] and rectangles as [left, top, right, bottom], the order the ground truth uses.
json Pair(Point p) { return json::array({p.x, p.y}); }
json Box(const Rect& r) { return json::array({r.left, r.top, r.right, r.bottom}); }

// Puts every "<id>.bmp" of the folder in the place of the template of that id.
std::string LoadTemplates(const std::string& folder, TemplateSet& templates, int& loaded) {
    // The error_code form does not throw: an unopenable folder gives an empty loop and is reported
    // after it.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() != ".bmp") continue;
        const std::string stem = path.stem().string();
        // Only stems of one to six decimal digits, so stoi stays in range: "0042.bmp" is id 42,
        // "1234567.bmp" is skipped.
        if (stem.empty() || stem.find_first_not_of("0123456789") != std::string::npos || stem.size() > 6) continue;
        tools::PictureFileResult t = tools::LoadPictureFile(path.string());
        // One unreadable picture stops the whole load; t.error already starts with the path.
        if (!t.picture) return "cannot read template " + t.error;
        // Ids that name no template are skipped and not counted in loaded.
        if (const std::optional<Template> name = TemplateWithId(std::stoi(stem))) {
            templates.replace(*name, std::move(t.picture));
            ++loaded;
        }
    }
    if (ec) return "cannot read the template folder " + folder + ": " + ec.message();
    return {};
}

struct PassReport {
    json description;
    bool recognised = false;
};

// Describes the state after one replay.pass(): scan step, scan rectangle rebuilt from the step,
// the capture's size and the last hit, screen code, origin, page marker and scale, the results
// screen checks, the pass's match and the regions.
PassReport DescribePass(const Replay& replay, const LocateTrace& trace, bool recognised) {
    const ScreenLocator& locator = replay.locator();
    const PageSeen& seen = locator.pageSeen();
    json pass;
    pass["scanStep"] = locator.scanStep();
    pass["scanRect"] = Box(ScanRect(locator.scanStep(), replay.width(), replay.height(), locator.lastHit()));
    pass["recognised"] = recognised;
    pass["gameType"] = CodeOf(replay.screen());
    pass["origin"] = Pair(locator.origin());
    json page;
    page["found"] = seen.markerFound;
    if (seen.markerFound) page["point"] = Pair(seen.markerPoint);
    // A page drawn at a display's scale: the zoom each browser needs, one to one or least
    // enlarged.
    if (seen.scale) {
        page["scale"] = *seen.scale;
        // For each browser the zoom percent, or null when its plan cannot read the page at that
        // scale.
        for (BrowserFamily family : {BrowserFamily::Chromium, BrowserFamily::Firefox}) {
            const ZoomPlan plan = PlanZoom(family, *seen.scale);
            page[family == BrowserFamily::Chromium ? "zoomChromium" : "zoomFirefox"] =
                plan.readable() ? json(plan.zoomPercent) : json(nullptr);
        }
    }
    // Drawn at a scale it is not read at: no screen is looked for.
    if (PageAtOtherScale(seen, replay.zoom().plan)) page["otherScale"] = true;
    pass["pageMarker"] = page;
    json results;
    results["stripFound"] = trace.resultsStripFound;
    if (trace.resultsStripFound) {
        results["stripTemplate"] = trace.resultsStripTemplate;
        results["stripPoint"] = Pair(trace.resultsStripPoint);
    }
    results["textPassed"] = trace.resultsTextPassed;
    results["orangePassed"] = trace.resultsOrangePassed;
    results["passed"] = trace.resultsOrangePassed;
    results["resultsPanelLeft"] = trace.resultsPanelLeft;
    pass["resultsScreen"] = results;
    // Only searches of the current pass (numbered trace.passes) that found something, the page
    // marker aside; a later match overwrites an earlier one.
    for (const TemplateSearchRecord& s : trace.searches)
        if (s.pass == trace.passes && s.found && s.templateId != IdOf(Template::PageMarker))
            pass["match"] = json{{"template", s.templateId}, {"point", Pair(s.match)}};
    // An empty array when there are no regions, so the key is always present.
    json regions = json::array();
    for (const Rect& region : replay.regions()) regions.push_back(Box(region));
    pass["regions"] = regions;
    return PassReport{pass, recognised};
}

// Green search and count areas are drawn first and red matches last, so matches stay visible on
// top.
void Annotate(Picture& picture, const LocateTrace& trace) {
    for (const TemplateSearchRecord& s : trace.searches) DrawFrame(picture, s.area, SearchAreaPen);
    for (const ColorCountRecord& c : trace.counts) DrawFrame(picture, c.area, SearchAreaPen);
    // A match frame is centred on the match point: width 23 at x 100 spans 89 to 111; an even
    // width 10 spans 95 to 104, one pixel more to the right.
    for (const TemplateSearchRecord& s : trace.searches)
        if (s.found)
            DrawFrame(picture,
                      Rect{s.match.x - s.width / 2, s.match.y - s.height / 2, s.match.x - s.width / 2 + s.width - 1,
                           s.match.y - s.height / 2 + s.height - 1},
                      MatchPen);
}

// Parses options, then loads player glyphs, ground truth, templates and the capture, each failure
// ending the run with status 1. It runs the locate passes, prints the JSON, and adds the reading,
// judgement, hint and annotated picture when asked.
int Run(int argc, char** argv) {
    CLI::App app{"Runs the game screen model's locate passes over a window capture (PNG or BMP) and prints what it "
                 "recognises as JSON."};
    std::string capturePath, annotatePath, templateFolder;
    bool allSteps = false;
    app.add_option("capture", capturePath, "the window capture, PNG or BMP")->required();
    app.add_flag("--all-steps", allSteps, "search all six free scan steps, even after the screen was recognised");
    app.add_option("--annotate", annotatePath,
                   "write a copy of the capture with every searched rectangle (green) and every match (red); "
                   "PNG when the name ends in .png, else BMP");
    app.add_option("--templates", templateFolder, "a folder of <id>.bmp pictures used in place of the built-in templates");
    bool wholeReading = false;
    std::string truthPath, hintPath, browserName = "chromium";
    int32_t displayScale = 0;
    app.add_option("--display-scale", displayScale,
                   "the capture shows a page on a display scaled to this many percent, after the program's zoom "
                   "(a ground truth tells it too)")
        ->check(CLI::Range(100, 1000));
    app.add_option("--browser", browserName, "the browser of --display-scale: chromium or firefox")
        ->check(CLI::IsMember({"chromium", "firefox"}));
    app.add_flag("--reading", wholeReading,
                 "also read the round and plan as the program would: status, text, answer, clicks, solution points");
    app.add_option("--truth", truthPath, "the replica's ground truth of the capture (JSON): judge the answer against it");
    app.add_option("--hint", hintPath, "write the hint picture with markers at the solution points (PNG or BMP)");
    std::string playerGlyphPath;
    app.add_option("--player-glyphs", playerGlyphPath,
                   "a player's glyph file (Glyphs.txt) read beside the built-in glyphs, as the program does");
    // Returns from Run on --help or on bad options, with CLI11's exit code.
    CLI11_PARSE(app, argc, argv);

    GlyphTables glyphs;
    if (!playerGlyphPath.empty()) {
        PlayerGlyphs player = LoadPlayerGlyphs(playerGlyphPath);
        // A path that does not exist is refused here even without a loader error, so a misspelt
        // --player-glyphs stops the run.
        if (player.error.empty() && !std::filesystem::exists(playerGlyphPath)) player.error = playerGlyphPath + ": no such file";
        if (!player.error.empty()) {
            std::cerr << "zandrel-inspect: " << player.error << "\n";
            return 1;
        }
        // An empty table leaves the default glyph tables in use.
        if (!player.table.empty()) glyphs = GlyphTables(std::move(player.table), std::move(player.taught));
    }

    json truth;
    if (!truthPath.empty()) {
        const FileBytesResult file = ReadFileBytes(truthPath, MaxTruthBytes);
        std::string error = file.error;
        // The file's error takes precedence; the parse result is ignored because error alone
        // decides.
        if (error.empty()) ParseGroundTruth(std::string(file.bytes.begin(), file.bytes.end()), truth, error);
        if (!error.empty()) {
            std::cerr << "zandrel-inspect: " << truthPath << " is no ground truth of the replica: " << error << "\n";
            return 1;
        }
    }

    // Built-in templates first; the folder replaces them by id.
    TemplateSet templates = TemplateSet::Builtin();
    if (!templateFolder.empty()) {
        int loaded = 0;
        const std::string error = LoadTemplates(templateFolder, templates, loaded);
        if (!error.empty()) {
            std::cerr << "zandrel-inspect: " << error << "\n";
            return 1;
        }
    }

    int missing = 0;
    // Templates not loaded only produce a note; the run goes on without them.
    for (const ScreenMarker& m : ScreenMarkers()) missing += templates[m.marker] ? 0 : 1;
    if (missing > 0)
        std::cerr << "zandrel-inspect: note: " << missing << " of the " << ScreenMarkers().size()
                  << " screen marker templates are missing; use --templates\n";

    tools::PictureFileResult capture = tools::LoadPictureFile(capturePath);
    if (!capture.picture) {
        std::cerr << "zandrel-inspect: cannot read " << capture.error << "\n";
        return 1;
    }
    const int32_t w = capture.picture.width(), h = capture.picture.height();

    // A recording of a scaled display shows the page after the program's zoom: one to
    // one, or enlarged and then sampled.
    if (displayScale == 0 && truth.is_object() && truth.contains("displayScale") &&
        truth["displayScale"].is_number_integer()) {
        // An explicit --display-scale wins over the truth, and the truth's browser is read only
        // with its scale; CheckGroundTruth has already made browser one of the two texts.
        displayScale = truth["displayScale"].get<int32_t>();
        if (truth.contains("browser")) browserName = truth["browser"].get<std::string>();
    }
    ZoomPlan zoom;
    // Without a scale the zoom plan stays default.
    if (displayScale != 0)
        zoom = PlanZoom(browserName == "firefox" ? BrowserFamily::Firefox : BrowserFamily::Chromium, displayScale);
    LocateTrace trace;
    // One replay and one trace serve every pass, so the trace gathers the searches of them all.
    Replay replay(capture.picture, zoom, ReadingTables{templates, glyphs.index()}, &trace);
    json passes = json::array();
    json result;
    bool recognised = false;
    // Each pass restarts the free search at its step; the first recognising pass is the result,
    // and --all-steps keeps going after it.
    for (int32_t step = FirstFreeScanStep; step <= LastFreeScanStep; ++step) {
        replay.locator().restartFreeSearch(step);
        const bool found = replay.pass();
        PassReport report = DescribePass(replay, trace, found);
        if (found && !recognised) result = report.description;
        recognised = recognised || found;
        passes.push_back(std::move(report.description));
        if (found && !allSteps) break;
    }
    // With nothing recognised, the last pass stands as the result; this needs the step range to
    // hold at least one step.
    if (!recognised) result = passes.back();

    json out;
    out["file"] = capturePath;
    out["width"] = w;
    out["height"] = h;
    out["recognised"] = recognised;
    // The top-level "recognised" covers all passes, so the pass's own flag is not copied.
    for (auto it = result.begin(); it != result.end(); ++it)
        if (it.key() != "recognised") out[it.key()] = it.value();
    // Where the doubled pixels of an enlarged page were placed (window pixel of the
    // first, and the period), as the last pass fitted them.
    if (const std::optional<PageSampling>& sampling = replay.locator().mapping().sampling())
        out["sampling"] = {{"x", {sampling->x.first, sampling->x.period}}, {"y", {sampling->y.first, sampling->y.period}}};
    out["passes"] = passes;
    std::vector<std::string> writeErrors;

    // The reading is made only when one of the three options needs it.
    if (wholeReading || !truthPath.empty() || !hintPath.empty()) {
        const Reading reading = ReadAndPlan(replay);
        out["reading"] = reading.report;
        if (!truthPath.empty()) out["judgement"] = Judge(reading, SeenBy(replay), truth);
        // Screens between rounds take no hint picture: nothing to write then.
        if (!hintPath.empty() && !reading.round.hintPicture.isNull()) {
            const std::string error = WritePicture(HintWithMarkers(reading.round, reading.solution), hintPath);
            if (error.empty()) out["hint"] = hintPath;
            else writeErrors.push_back(error);
        }
    }
    if (!annotatePath.empty()) {
        // The capture is not needed any more: it becomes the annotated copy. A sampled
        // page is annotated as sampled, where its coordinates are.
        Picture annotated = replay.locator().mapping().oneToOne() ? Drawable(std::move(capture.picture)) : replay.page();
        Annotate(annotated, trace);
        const std::string error = WritePicture(annotated, annotatePath);
        if (error.empty()) out["annotated"] = annotatePath;
        else writeErrors.push_back(error);
    }
    // A picture that could not be written does not cost the reading: the JSON stands,
    // the reason goes to the error stream, and the exit status says it failed.
    std::cout << out.dump(2) << "\n";
    // Write errors come after the JSON, so standard output always holds the full report.
    for (const std::string& error : writeErrors) std::cerr << "zandrel-inspect: cannot write " << error << "\n";
    // Status 1 when any picture could not be written, even though the JSON was printed.
    return writeErrors.empty() ? 0 : 1;
}

}  // namespace
}  // namespace zandrel::inspect

// Run's return value is the process exit status.
int main(int argc, char** argv) { return zandrel::inspect::Run(argc, argv); }
