/*
 * Loads recorded screens, each one a ground-truth JSON file and a window capture named after the
 * screen. LoadRecordedScreen reads and checks the JSON, then the picture, then fills a
 * RecordedScreen. LoadRecordedScreens reads index.tsv and loads each listed screen in turn,
 * keeping those of the asked layout.
 */
#include "tools/sim/RecordedScreen.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/FileRead.h"
#include "tools/common/JsonFile.h"

namespace zandrel::sim {

namespace fs = std::filesystem;

namespace {

// Results screens other than the one found by marker 180 report a panel left of a
// third of the window's width.
constexpr int32_t PanelMarkerWithoutSide = 180;
// A ground truth or an index is a few kilobytes.
constexpr size_t MaxTruthBytes = size_t(1) << 24;

// Takes the array's four numbers in order as left, top, right, bottom. A shorter array or a
// non-number throws a JSON exception, which the caller turns into its error.
Rect RectOf(const nlohmann::json& a) { return Rect{a.at(0), a.at(1), a.at(2), a.at(3)}; }

}  // namespace

bool LoadRecordedScreen(const std::string& folder, const std::string& name, RecordedScreen& out, std::string& error) {
    nlohmann::json truth;
    std::string why;
    if (!tools::ReadJsonFile(fs::path(folder) / (name + ".json"), MaxTruthBytes, truth, why)) {
        error = name + ".json: " + why;
        return false;
    }
    if (!truth.is_object()) {
        error = name + ".json is not a JSON object";
        return false;
    }
    Picture picture;
    if (!ReadScreenPicture(folder, name, picture, error)) return false;
    try {
        // Clears out first so no field of an earlier screen survives; if parsing fails below, out
        // is left partly filled.
        out = RecordedScreen{};
        out.name = name;
        out.layout = truth.value("layout", "normal");
        out.code = truth.at("code");
        out.kind = truth.value("kind", "");
        out.expected = truth.value("expected", "");
        out.marker = truth.value("marker", 0);
        out.origin = Point{truth.at("origin").at("window").at(0), truth.at("origin").at("window").at(1)};
        for (const auto& t : truth.at("targets"))
            out.targets.push_back(ScreenTarget{t.value("name", ""), t.at("value").get<std::string>(), RectOf(t.at("rect"))});
        out.score = truth.value("score", -1);
        out.tokens = truth.value("tokens", -1);
        const int32_t width = truth.at("window").at("width");
        // Example: in an 850-wide window width / 3 is 283, so a results screen with origin x 100
        // and marker 0 gets panelLeft true.
        out.panelLeft = out.kind == "results" && out.marker != PanelMarkerWithoutSide && out.origin.x < width / 3;
    } catch (const nlohmann::json::exception& e) {
        error = name + ".json: " + e.what();
        return false;
    }
    // The picture moves in only once every field has parsed.
    out.picture = std::move(picture);
    return true;
}

std::vector<RecordedScreen> LoadRecordedScreens(const std::string& folder, const std::string& layout,
                                                std::string& error) {
    std::vector<RecordedScreen> out;
    const platform::FileRead indexFile = platform::ReadRegularFile(fs::path(folder) / "index.tsv", {MaxTruthBytes});
    if (indexFile.status != platform::FileRead::Status::Read) {
        error = "cannot read index.tsv in " + folder + (indexFile.error.empty() ? "" : ": " + indexFile.error);
        return out;
    }
    std::istringstream index(indexFile.bytes);
    std::string line;
    while (std::getline(index, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        RecordedScreen screen;
        // Every listed screen is loaded, whatever its layout, so one unreadable file of another
        // layout still ends the whole load with an empty list and its message.
        if (!LoadRecordedScreen(folder, name, screen, error)) return {};
        if (screen.layout == layout) out.push_back(std::move(screen));
    }
    return out;
}

}  // namespace zandrel::sim
