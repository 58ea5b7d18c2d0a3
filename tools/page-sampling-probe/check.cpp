// g++ -O2 -std=c++20 -I. -I/tmp/bdev tools/page-sampling-probe/check.cpp /tmp/bdev/tools/libzandrel_picture_files.a /tmp/bdev/imaging/libzandrel_imaging.a /tmp/bdev/platform/libzandrel_platform.a -lpng -o /tmp/check
// /tmp/check window.png board.png ratio
#include "imaging/PageSampling.h"
#include "tools/common/PictureFile.h"
#include <cstdio>
#include <chrono>
using namespace zandrel; using zandrel::tools::LoadPictureFile;
// usage: check window.png board.png ratio
int main(int argc, char** argv) {
  // The third argument is the ratio the page was enlarged by, read as a double.
  auto w = LoadPictureFile(argv[1]); auto b = LoadPictureFile(argv[2]); double r = atof(argv[3]);
  // Only FindPageSampling is timed; t1 − t0 becomes the "fit" milliseconds printed at the end.
  auto t0 = std::chrono::steady_clock::now();
  auto s = FindPageSampling(w.picture, r);
  auto t1 = std::chrono::steady_clock::now();
  if (!s) { printf("%s: no sampling\n", argv[1]); return 1; }
  Picture page = SamplePage(w.picture, *s);
  // find board origin: search for offset where board matches page exactly
  int best=-1, bx=0, by=0;
  // Every offset where the board fits inside the sampled page is tried.
  for (int oy = 0; oy + b.picture.height() <= page.height(); ++oy)
    for (int ox = 0; ox + b.picture.width() <= page.width(); ++ox) {
      // Two probe pixels, (200, 200) and (400, 300), reject most offsets before the full count, so
      // the board must be at least 401 x 301.
      if (page.pixel(ox + 200, oy + 200) != b.picture.pixel(200, 200) || page.pixel(ox+400,oy+300)!=b.picture.pixel(400,300)) continue;
      int bad = 0;
      for (int y = 0; y < b.picture.height(); ++y) for (int x = 0; x < b.picture.width(); ++x) if (page.pixel(ox+x, oy+y) != b.picture.pixel(x,y)) ++bad;
      // The offset with the fewest differing pixels wins and ties keep the first in row order; if
      // no offset passed the probes, best stays −1 and the origin stays 0, 0.
      if (best < 0 || bad < best) { best = bad; bx = ox; by = oy; }
    }
  int trusted = 0, wrong = 0, tiles = 0;
  // An 8 x 8 grid of tiles, 106 x 69 pixels each with inclusive corners (x2 = x1 + 105), covering
  // 848 x 552 of the board from its origin.
  for (int ty = 0; ty < 8; ++ty) for (int tx = 0; tx < 8; ++tx) {
    int x1 = tx * 106, y1 = ty * 69, x2 = x1 + 105, y2 = y1 + 68; ++tiles;
    // The tile is shifted by the found board origin into window-page coordinates.
    bool holds = SamplingHolds(w.picture, *s, Rect{bx + x1, by + y1, bx + x2, by + y2});
    if (!holds) continue; ++trusted;
    bool same = true;
    // A trusted tile is counted wrong at its first pixel that differs from the board.
    for (int y = y1; y <= y2 && same; ++y) for (int x = x1; x <= x2; ++x) if (page.pixel(bx + x, by + y) != b.picture.pixel(x, y)) { same = false; break; }
    if (!same) ++wrong;
  }
  printf("tiles %d trusted %d trusted-but-wrong %d others %zu/%zu | ", tiles, trusted, wrong, s->xOthers.size(), s->yOthers.size());
  printf("%s: fit %.1f ms, first %.3f/%.4f %.3f/%.4f, board at %d,%d, differing pixels %d\n", argv[1],
    std::chrono::duration<double, std::milli>(t1 - t0).count(), s->x.first, s->x.period, s->y.first, s->y.period, bx, by, best);
}
