// The sixteen marker searches of one free locate pass, over a quarter of a 1366 x 768
// window capture where no marker is, side by side with the plain search, OpenCV's
// matchTemplate and one read pass over the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <utility>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "BenchPictures.h"
#include "OpenCvPictures.h"
#include "imaging/Locate.h"
#include "imaging/TemplateSearch.h"
#include "support/NaiveSearch.h"

namespace zandrel::bench {
namespace {

enum class Content { Flat, Noisy };

// Flat content takes a separate capture for each template index; noisy content returns the same
// capture whatever the index.
const Picture& CaptureFor(Content content, size_t templateIndex) {
    return content == Content::Flat ? FlatCapture(templateIndex) : NoisyCapture();
}

// The quarters each template is searched in.
const std::vector<Picture>& Quarters(Content content) {
    // These are filled on the first call for each content and kept for the rest of the run, so
    // cutting the quarters stays outside every timed loop.
    static std::vector<Picture> flat, noisy;
    std::vector<Picture>& q = content == Content::Flat ? flat : noisy;
    if (q.empty())
        for (size_t i = 0; i < 16; ++i) q.push_back(Quarter(CaptureFor(content, i)));
    return q;
}

// This mismatch budget goes into the MatchRule for the budget runs, which pass 0 otherwise;
// NaivePass turns it into a count for each template size.
constexpr int32_t Budget = 15;

// One SearchTemplate is built from a clone of each picture before timing starts, so preparation is
// not measured.
std::vector<SearchTemplate> Prepared(const std::vector<Picture>& pictures) {
    std::vector<SearchTemplate> out;
    for (const Picture& p : pictures) out.emplace_back(p.clone());
    return out;
}

// Each iteration times the sixteen FindTemplate calls of one pass. No quarter holds a marker, so
// any hit marks the run with an error.
void Pass(benchmark::State& state, Content content, bool budget) {
    const std::vector<SearchTemplate> templates = Prepared(MarkerTemplates());
    const auto& quarters = Quarters(content);
    for (auto _ : state) {
        int found = 0;
        for (size_t i = 0; i < 16; ++i)
            found += FindTemplate(quarters[i], templates[i], MatchRule{MarkerTolerance(i), budget ? Budget : 0}) ? 1 : 0;
        if (found) state.SkipWithError("a marker was found where none is");
        benchmark::DoNotOptimize(found);
    }
}

void NaivePass(benchmark::State& state, Content content, bool budget) {
    const auto& templates = MarkerTemplates();
    const auto& quarters = Quarters(content);
    for (auto _ : state) {
        int found = 0;
        for (size_t i = 0; i < 16; ++i) {
            Point p;
            // A value of -1 gives the naive search no budget; otherwise MismatchBudget turns
            // Budget into a count for this template's width and height. The found point p is
            // discarded.
            const int64_t b = budget ? MismatchBudget(Budget, templates[i].width(), templates[i].height()) : -1;
            found += testing::NaiveFindTemplate(quarters[i], templates[i], p, b, MarkerTolerance(i));
        }
        benchmark::DoNotOptimize(found);
    }
}

// A search in a frame: the cut of the quarter included.
void LocatePass(benchmark::State& state, Content content) {
    const std::vector<SearchTemplate> templates = Prepared(MarkerTemplates());
    std::vector<Frame> frames;
    // Frames hold the whole captures rather than the quarters, so cutting the quarter is part of
    // the timed work.
    for (size_t i = 0; i < 16; ++i) frames.emplace_back(CaptureFor(content, i).clone());
    for (auto _ : state) {
        int found = 0;
        for (size_t i = 0; i < 16; ++i)
            found += FindInFrame(frames[i], templates[i], Rect{0, 0, 683, 384}, MatchRule{MarkerTolerance(i), 0}) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}

void OpenCvPass(benchmark::State& state, Content content) {
    std::vector<cv::Mat> images, templs;
    for (size_t i = 0; i < 16; ++i) {
        images.push_back(ToMat(Quarters(content)[i]));
        templs.push_back(ToMat(MarkerTemplates()[i]));
    }
    // OpenCV is limited to one thread for the timed calls, and the conversions to cv::Mat happen
    // before timing.
    cv::setNumThreads(1);
    cv::Mat result;
    for (auto _ : state) {
        double total = 0;
        for (size_t i = 0; i < 16; ++i) {
            // With TM_SQDIFF, result holds a sum of squared differences for each placement, and
            // the minimum is the closest one. The minima are only summed so that the work is kept.
            cv::matchTemplate(images[i], templs[i], result, cv::TM_SQDIFF);
            double minVal;
            cv::Point minLoc;
            cv::minMaxLoc(result, &minVal, nullptr, &minLoc, nullptr);
            total += minVal;
        }
        benchmark::DoNotOptimize(total);
    }
}

// The physical limit: every byte of the sixteen quarters read once.
void ReadPass(benchmark::State& state, Content content) {
    const auto& quarters = Quarters(content);
    for (auto _ : state) {
        uint64_t sum = 0;
        for (const Picture& q : quarters)
            for (int32_t y = 0; y < q.height(); ++y) {
                const uint8_t* row = q.row(y);
                // The loop steps 8 bytes at a time up to the last whole word of the stride. Any
                // tail shorter than 8 bytes is not read, so a stride of 20 gives two words.
                for (uint32_t k = 0; k + 8 <= q.stride(); k += 8) {
                    uint64_t word;
                    // Copying the word with memcpy means row + k need not be aligned for uint64_t.
                    std::memcpy(&word, row + k, 8);
                    sum ^= word;
                }
            }
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK_CAPTURE(Pass, FlatExact, Content::Flat, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pass, NoisyExact, Content::Noisy, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pass, FlatBudget15, Content::Flat, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pass, NoisyBudget15, Content::Noisy, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LocatePass, FlatExactWithCrop, Content::Flat)->Unit(benchmark::kMillisecond);
// The slow naive and OpenCV runs are fixed at three iterations instead of letting the library
// choose the count.
BENCHMARK_CAPTURE(NaivePass, FlatExact, Content::Flat, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(NaivePass, NoisyExact, Content::Noisy, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(NaivePass, FlatBudget15, Content::Flat, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(NaivePass, NoisyBudget15, Content::Noisy, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(OpenCvPass, Flat, Content::Flat)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(OpenCvPass, Noisy, Content::Noisy)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(ReadPass, Flat, Content::Flat)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zandrel::bench
