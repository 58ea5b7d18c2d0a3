// One paint of the hint display as the monitor asks for it every 500 ms: the skin's
// background, a thumbnail of the hint picture with half-tone filtering and three
// markers, into the off-screen buffer and out to the client picture.
#include <benchmark/benchmark.h>

#include <random>

#include "ui/HintDisplay.h"
#include "ui/SimTextPainter.h"

namespace zandrel::bench {
namespace {

// A hint picture of w x h with colours of a game screen, some of them pure white.
Picture HintPicture(int32_t w, int32_t h) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> d(0, 255);
    Picture p = Picture::create(w, h, 32);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const bool white = (x / 20 + y / 20) % 5 == 0;
            p.setPixel(x, y, white ? Rgb(255, 255, 255) : Rgb(uint8_t(d(rng)), uint8_t(d(rng)), uint8_t(d(rng))));
        }
    return p;
}

// Args: the hint picture's width and height.
void PaintThumbnailWithMarkers(benchmark::State& state) {
    const int32_t w = int32_t(state.range(0)), h = int32_t(state.range(1));
    HintFeedData feed;
    feed.hint = HintPicture(w, h);
    feed.rect = Rect{300, 200, 300 + w - 1, 200 + h - 1};
    feed.points = {Point{320, 230}, Point{300 + w / 2, 200 + h / 2}, Point{300 + w - 10, 200 + h - 10}};
    feed.shown = Screen::Arithmetic;
    HintDisplay display(feed);
    SimTextPainter text;
    Picture client;
    display.setStatus(Status());
    for (auto _ : state) {
        display.showActions({Action::ClickAnswer()});  // markers drawn on this paint
        display.paint(client, text);
        benchmark::DoNotOptimize(client.row(0));
    }
}

BENCHMARK(PaintThumbnailWithMarkers)
    ->Args({420, 320})  // shrunk to half size
    ->Args({200, 150})  // its own size
    ->Args({850, 600})  // a large hint picture
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zandrel::bench
