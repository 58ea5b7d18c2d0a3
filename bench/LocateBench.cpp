// One complete locate pass of the game screen model on a 1366 x 768 window capture:
// with the snapshot taken from the (simulated) desktop, and on the snapshot already
// taken; free at each scan step and locked; for the screen whose marker is last in
// the marker table (every template of the pass is searched before it) and for no game
// at all. Side by side, the same pass made of OpenCV matchTemplate searches.
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "BenchPictures.h"
#include "OpenCvPictures.h"
#include "desktop/GameScreen.h"
#include "desktop/ScanTable.h"
#include "desktop/ScreenMarkers.h"
#include "game/Templates.h"
#include "platform/sim/SimDesktop.h"
#if defined(ZANDREL_WITH_FIXTURES)
#include "support/SourcePaths.h"
#include "tools/common/PictureFile.h"
#endif

namespace zandrel::bench {
namespace {

constexpr int32_t W = 1366, H = 768;
constexpr Template LastMarker = Template::YellowBarFlat;

Picture Strip(int32_t w, int32_t h, ColorRef body, ColorRef edge) {
    Picture p = Picture::create(w, h, 24);
    p.fill(body);
    for (int32_t y = 0; y < h; ++y) p.setPixel(0, y, edge);
    return p;
}

Picture PageMarker() {
    Picture p = Picture::create(23, 23, 24);
    p.fill(Rgb(10, 46, 64));
    for (int32_t y = 6; y < 18; ++y)
        for (int32_t x = 6; x < 17; ++x)
            if (y >= 11 || (x - 6 >= 11 - y && x - 6 <= y - 1)) p.setPixel(x, y, Rgb(255, 255, 255));
    return p;
}

// The synthetic templates in place of the program's.
const TemplateSet& SyntheticTemplates() {
    static const TemplateSet set = [] {
        TemplateSet t;
        const auto markers = ScreenMarkers();
        for (size_t i = 0; i < markers.size(); ++i) t.replace(markers[i].marker, MarkerTemplates()[i].clone());
        t.replace(Template::ResultsStripOrangeLeft, Strip(7, 23, Rgb(254, 226, 2), Rgb(238, 145, 12)));
        t.replace(Template::ResultsStripPale, Strip(6, 25, Rgb(242, 225, 78), Rgb(255, 150, 0)));
        t.replace(Template::ResultsStripYellow, Strip(7, 25, Rgb(254, 226, 2), Rgb(255, 150, 0)));
        t.replace(Template::PageMarker, PageMarker());
        return t;
    }();
    return set;
}

// Flat page content; with the last marker drawn at the centre of a free step's
// rectangle (step 0: no game).
const Picture& Capture(int32_t step) {
    static std::map<int32_t, Picture> cache;
    if (auto it = cache.find(step); it != cache.end()) return it->second;
    Picture p = FlatCapture(15).clone();
    if (step > 0) {
        const Rect r = ScanRect(step, W, H, {});
        const Picture& t = SyntheticTemplates()[LastMarker].picture();
        const int32_t cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        for (int32_t y = 0; y < t.height(); ++y)
            for (int32_t x = 0; x < t.width(); ++x) p.setPixel(cx - t.width() / 2 + x, cy - t.height() / 2 + y, t.pixel(x, y));
    }
    return cache.emplace(step, std::move(p)).first->second;
}

struct OnSimDesktop {
    explicit OnSimDesktop(int32_t content) : desktop(W + 200, H + 200) {
        desktop.makeCurrent();
        window = desktop.addWindow(Rect{50, 40, 50 + W, 40 + H}, Capture(content).clone(), "Chrome_WidgetWin_1", "Game");
        desktop.setForegroundWindow(window);
    }
    platform::SimDesktop desktop;
    platform::WindowHandle window = 0;
};

// step 1..6: a free pass at that step; 7: a locked pass. content: 0 = no game, else
// the last marker inside the rectangle of that free step (for a locked pass, step 4's).
void LocatePass(benchmark::State& state, bool withSnapshot) {
    const int32_t step = int32_t(state.range(0));
    const bool game = state.range(1) != 0;
    const int32_t content = game ? (step == LockedScanStep ? 4 : step) : 0;
    OnSimDesktop sim(content);
    GameScreen screen(SyntheticTemplates());
    const Rect lockedOn = ScanRect(4, W, H, {});
    const Point centre{(lockedOn.left + lockedOn.right) / 2, (lockedOn.top + lockedOn.bottom) / 2};
    // One pass first, so that the window is known and no pass of the loop sees it change.
    screen.locate();
    const Frame frame(CaptureOfWindowPicture(Capture(content)));
    std::optional<Screen> found;
    for (auto _ : state) {
        if (step == LockedScanStep) screen.locator().lockOn(centre);
        else screen.locator().restartFreeSearch(step);
        if (withSnapshot) {
            const std::optional<LocatedScreen> located = screen.locate();
            found = located ? std::optional(located->screen) : std::nullopt;
        } else {
            const auto searched = screen.locator().search(frame, W, H, ZoomState{});
            found = searched ? std::optional(searched->screen) : std::nullopt;
        }
        benchmark::DoNotOptimize(found);
    }
    if (found.has_value() != game) state.SkipWithError("the pass did not see what the capture shows");
    if (game && found != Screen::YellowBar) state.SkipWithError("the last marker was not the one found");
}

// A free pass over uniform noise, where every colour is present and no marker search
// can be skipped: the pass's worst case.
void NoisyFreePass(benchmark::State& state) {
    ScreenLocator locator(SyntheticTemplates());
    static const Frame noise = [] {
        Picture p = Picture::create(W, H, 32);
        std::mt19937 rng(11);
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x) p.setPixel(x, y, ColorRef(rng() & 0xFFFFFF));
        return Frame(std::move(p));
    }();
    bool found = false;
    for (auto _ : state) {
        locator.restartFreeSearch(int32_t(state.range(0)));
        found = locator.search(noise, W, H, ZoomState{}).has_value();
        benchmark::DoNotOptimize(found);
    }
    if (found) state.SkipWithError("a marker was found in noise");
}

// A search in the rectangle by the best squared difference.
bool OpenCvFind(const cv::Mat& image, const Rect& r, const cv::Mat& templ, int32_t tolerance, cv::Mat& result) {
    const cv::Rect roi = cv::Rect(r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1) & cv::Rect(0, 0, image.cols, image.rows);
    if (roi.width < templ.cols || roi.height < templ.rows) return false;
    cv::matchTemplate(image(roi), templ, result, cv::TM_SQDIFF);
    double best;
    cv::minMaxLoc(result, &best, nullptr, nullptr, nullptr);
    // SQDIFF cannot say "every channel within t"; the benchmark's markers are exact
    // copies, found with a sum far below one unit per channel and pixel.
    (void)tolerance;
    return best < double(templ.total());
}

void OpenCvPass(benchmark::State& state) {
    const int32_t step = int32_t(state.range(0));
    const bool game = state.range(1) != 0;

    const cv::Mat image = ToMat(Capture(game ? (step == LockedScanStep ? 4 : step) : 0));
    std::map<int32_t, cv::Mat> templs;
    for (Template t : {Template::PageMarker, Template::ResultsStripOrangeLeft, Template::ResultsStripPale,
                       Template::ResultsStripYellow})
        templs[IdOf(t)] = ToMat(SyntheticTemplates()[t].picture());
    for (const ScreenMarker& m : ScreenMarkers()) templs[IdOf(m.marker)] = ToMat(SyntheticTemplates()[m.marker].picture());
    const Rect lockedOn = ScanRect(4, W, H, {});
    const Rect scan = ScanRect(step, W, H, {(lockedOn.left + lockedOn.right) / 2, (lockedOn.top + lockedOn.bottom) / 2});
    cv::setNumThreads(1);
    cv::Mat result;
    int32_t code = 0;
    for (auto _ : state) {
        OpenCvFind(image, Rect{W - 55, 70, W, 375}, templs[988], 25, result);
        code = 0;
        for (int32_t id : {998, 997, 996})
            if (OpenCvFind(image, scan, templs[id], 35, result)) break;
        for (const ScreenMarker& m : ScreenMarkers())
            if (OpenCvFind(image, scan, templs[IdOf(m.marker)], m.tolerance, result)) {
                code = CodeOf(m.screen);
                break;
            }
        benchmark::DoNotOptimize(code);
    }
    if ((code != 0) != game) state.SkipWithError("the OpenCV pass did not see what the capture shows");
}

#if defined(ZANDREL_WITH_FIXTURES)
// A replica capture of 1366 x 768, searched with the program's own templates.
const char* const ReplicaCaptures[] = {"code01-start-maximised", "code07-scales-maximised", "code08-arith-maximised"};

Picture ReplicaCapture(int64_t index) {
    const std::string path = zandrel::testing::FixturesDir() + "/" + ReplicaCaptures[index] + ".window.png";
    return tools::LoadPictureFile(path).picture;
}

// range(0): the capture; range(1): step 1..6 free, 7 locked on the screen's marker.
void ReplicaPass(benchmark::State& state) {
    const Frame frame(ReplicaCapture(state.range(0)));
    if (!frame) {
        state.SkipWithError("replica capture missing");
        return;
    }
    const int32_t w = frame.pixels().width(), h = frame.pixels().height();
    const int32_t step = int32_t(state.range(1));
    ScreenLocator locator;
    // Find the screen first, for the locked pass and to know the expected answer.
    std::optional<ScreenLocator::Found> seen;
    for (int32_t s = FirstFreeScanStep; s <= LastFreeScanStep && !seen; ++s) {
        locator.restartFreeSearch(s);
        seen = locator.search(frame, w, h, ZoomState{});
    }
    const Point hit = locator.lastHit();
    std::optional<ScreenLocator::Found> found;
    for (auto _ : state) {
        if (step == LockedScanStep) locator.lockOn(hit);
        else locator.restartFreeSearch(step);
        found = locator.search(frame, w, h, ZoomState{});
        benchmark::DoNotOptimize(found);
    }
    if (!seen || (step == LockedScanStep && (!found || found->screen != seen->screen)))
        state.SkipWithError("the replica screen was not recognised");
    state.SetLabel(ReplicaCaptures[state.range(0)]);
}

void OpenCvReplicaPass(benchmark::State& state) {
    const Picture capture = ReplicaCapture(state.range(0));
    if (!capture) {
        state.SkipWithError("replica capture missing");
        return;
    }
    const cv::Mat image = ToMat(capture);
    std::map<int32_t, cv::Mat> templs;
    for (Template t : {Template::PageMarker, Template::ResultsStripOrangeLeft, Template::ResultsStripPale,
                       Template::ResultsStripYellow})
        templs[IdOf(t)] = ToMat(TemplateSet::Builtin()[t].picture());
    for (const ScreenMarker& m : ScreenMarkers()) templs[IdOf(m.marker)] = ToMat(TemplateSet::Builtin()[m.marker].picture());
    const int32_t w = capture.width(), h = capture.height();
    const Rect scan = ScanRect(int32_t(state.range(1)), w, h, {});
    cv::setNumThreads(1);
    cv::Mat result;
    for (auto _ : state) {
        OpenCvFind(image, Rect{w - 55, 70, w, 375}, templs[988], 25, result);
        for (int32_t id : {998, 997, 996})
            if (OpenCvFind(image, scan, templs[id], 35, result)) break;
        int32_t code = 0;
        for (const ScreenMarker& m : ScreenMarkers())
            if (OpenCvFind(image, scan, templs[IdOf(m.marker)], m.tolerance, result)) {
                code = CodeOf(m.screen);
                break;
            }
        benchmark::DoNotOptimize(code);
    }
    state.SetLabel(ReplicaCaptures[state.range(0)]);
}
#endif

void Steps(benchmark::internal::Benchmark* b) {
    b->ArgNames({"step", "game"});
    for (int64_t game : {1, 0})
        for (int64_t step = 1; step <= 7; ++step) b->Args({step, game});
    b->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(LocatePass, SnapshotExcluded, false)->Apply(Steps);
BENCHMARK_CAPTURE(LocatePass, SnapshotIncluded, true)->Apply(Steps);
BENCHMARK(OpenCvPass)->Apply(Steps)->Iterations(3);
#if defined(ZANDREL_WITH_FIXTURES)
BENCHMARK(ReplicaPass)
    ->ArgNames({"capture", "step"})
    ->ArgsProduct({{0, 1, 2}, {1, 2, 3, 4, 5, 6, 7}})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenCvReplicaPass)
    ->ArgNames({"capture", "step"})
    ->ArgsProduct({{0, 1, 2}, {1, 5}})
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
#endif
BENCHMARK(NoisyFreePass)->ArgName("step")->DenseRange(1, 6)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zandrel::bench
