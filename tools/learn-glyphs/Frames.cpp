#include "Frames.h"


#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "imaging/GlyphTable.h"
#include "imaging/PageSampling.h"
#include "tools/common/JsonFile.h"
#include "tools/common/PictureFile.h"

namespace zandrel::learn {

namespace {

using Json = nlohmann::json;

// Where the game draws text, relative to the origin (X, Y), and how it is read.
struct TextPlace {
    int32_t code;
    const char* what;
    int32_t left, top, right, bottom;
    int32_t glyphSet;
    ColorRef ink;
    int32_t tolerance;
};

constexpr TextPlace Places[] = {
    // Results screen: the final score on the score card, in near-black.
    {12, "score", 244, -323, 324, -299, CounterGlyphSet, Rgb(1, 1, 1), 25},
    // Results screen: the tokens won, below the score.
    {12, "tokens", 214, -291, 285, -271, CounterGlyphSet, Rgb(1, 1, 1), 25},
    // Arithmetic round: the expression above the keypad, in black.
    {8, "expression", -530, 62, -144, 128, PuzzleGlyphSet, Rgb(0, 0, 0), 20},
    // Missing-operator round: the equation with its blank, in black.
    {6, "expression", -465, 3, 195, 103, PuzzleGlyphSet, Rgb(0, 0, 0), 20},
};

std::string WithoutSpaces(std::string s) {
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; }), s.end());
    return s;
}

// A number or a string of the JSON as text; "" when absent.
std::string TextOf(const Json& j, const char* key) {
    if (!j.contains(key)) return "";
    const Json& v = j[key];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    return "";
}

// Frames come from captures of real screens: every coordinate and code lies well within
// this, and sums of them with the text places cannot overflow.
constexpr int64_t MaxFrameValue = int64_t(1) << 20;

// An integer of at most MaxFrameValue either way; false for anything else, so a huge
// number never wraps into a plausible one.
bool SmallInteger(const Json& v, int32_t& out) {
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > uint64_t(MaxFrameValue)) return false;
        out = int32_t(v.get<uint64_t>());
        return true;
    }
    if (!v.is_number_integer()) return false;
    const int64_t value = v.get<int64_t>();
    if (value < -MaxFrameValue || value > MaxFrameValue) return false;
    out = int32_t(value);
    return true;
}

bool PointOf(const Json& v, Point& p) {
    if (v.is_array() && v.size() == 2) return SmallInteger(v[0], p.x) && SmallInteger(v[1], p.y);
    if (v.is_object() && v.contains("window")) return PointOf(v["window"], p);
    if (v.is_object() && v.contains("x") && v.contains("y")) return SmallInteger(v["x"], p.x) && SmallInteger(v["y"], p.y);
    return false;
}

}  // namespace

bool Printable(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

std::vector<Reading> ReadingsFor(int32_t code, Point origin, const std::string& text, const std::string& score,
                                 const std::string& tokens) {
    std::vector<Reading> readings;
    for (const TextPlace& p : Places) {
        if (p.code != code) continue;
        const std::string what = p.what;
        const std::string shown = what == "score" ? score : what == "tokens" ? tokens : text;
        readings.push_back(Reading{what,
                                   Rect{origin.x + p.left, origin.y + p.top, origin.x + p.right, origin.y + p.bottom},
                                   p.glyphSet, p.ink, p.tolerance, WithoutSpaces(shown)});
    }
    return readings;
}

namespace {

// The page point a window point was sampled into: the last page pixel taken at or left
// of (above) it.
int32_t SampledAt(const std::vector<int32_t>& taken, int32_t window) {
    const auto after = std::upper_bound(taken.begin(), taken.end(), window);
    return after == taken.begin() ? 0 : int32_t(after - taken.begin()) - 1;
}

// An enlarged page's frame in page pixels, its lines only where the capture bears the
// sampling out.
void SampleFrame(Recording& frame, double ratio, int32_t code, Point origin, const std::string& text,
                 const std::string& score, const std::string& tokens, KeptSampling* kept) {
    const bool sameRecording = kept && kept->sampling && kept->ratio == ratio && kept->width == frame.window.width() &&
                               kept->height == frame.window.height();
    const std::optional<PageSampling> sampling =
        FindPageSampling(frame.window, ratio, sameRecording ? &*kept->sampling : nullptr);
    if (sampling && kept) *kept = KeptSampling{ratio, frame.window.width(), frame.window.height(), sampling};
    if (!sampling) {
        frame.readings.clear();
        frame.skipped = "the enlarged page cannot be placed, on its own or as the frame before";
        return;
    }
    const Point page{SampledAt(sampling->columns, origin.x), SampledAt(sampling->rows, origin.y)};
    frame.readings = ReadingsFor(code, page, text, score, tokens);
    const size_t lines = frame.readings.size();
    std::erase_if(frame.readings, [&](const Reading& r) { return !SamplingHolds(frame.window, *sampling, r.rect); });
    if (frame.readings.size() < lines) frame.skipped = "the capture does not bear the sampling out under a line";
    frame.window = SamplePage(frame.window, *sampling);
}

}  // namespace

bool LoadFrame(const std::filesystem::path& jsonPath, Recording& frame, std::string& error, KeptSampling* kept) {
    frame = Recording{};
    frame.name = jsonPath.stem().string();
    Json j;
    if (!tools::ReadJsonFile(jsonPath, MaxFrameJsonBytes, j, error)) return false;
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    const char* codeKey = j.contains("code") ? "code" : "gameType";
    int32_t code = 0;
    if (!j.contains(codeKey) || !SmallInteger(j[codeKey], code)) {
        error = "no game-type code (\"code\")";
        return false;
    }
    Point origin;
    if (!j.contains("origin") || !PointOf(j["origin"], origin)) {
        error = "no origin in window coordinates (\"origin\": [x, y]) within " + std::to_string(MaxFrameValue) +
                " either way";
        return false;
    }
    for (const char* key : {"text", "score", "tokens", "read"})
        if (!Printable(TextOf(j, key))) {
            error = std::string("\"") + key + "\" holds a character that is not printable ASCII";
            return false;
        }
    frame.readings = ReadingsFor(code, origin, TextOf(j, "text"), TextOf(j, "score"), TextOf(j, "tokens"));
    frame.read = TextOf(j, "read");
    std::filesystem::path picture = jsonPath;
    picture.replace_extension(".png");
    if (j.contains("files") && j["files"].is_object() && j["files"].contains("window") &&
        j["files"]["window"].is_string())
        picture = jsonPath.parent_path() / j["files"]["window"].get<std::string>();
    frame.window = LoadPng(picture, error);
    if (frame.window.isNull()) return false;
    const double ratio = j.contains("pageRatio") && j["pageRatio"].is_number() ? j["pageRatio"].get<double>() : 1.0;
    if (ratio != 1.0)
        SampleFrame(frame, ratio, code, origin, TextOf(j, "text"), TextOf(j, "score"), TextOf(j, "tokens"), kept);
    return true;
}

std::vector<std::filesystem::path> FrameFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // play-replica writes its readings of the frames beside them as <name>.zandrel.json
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == ".json" && e.path().stem().extension() != ".zandrel") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

Picture LoadPng(const std::filesystem::path& path, std::string& error) {
    tools::PictureFileResult file = tools::LoadPictureFile(path.string());
    if (!file.error.empty()) error = file.error;
    return std::move(file.picture);
}

bool SavePng(const Picture& picture, const std::filesystem::path& path) {
    return tools::SavePng(picture, path.string());
}

}  // namespace zandrel::learn
