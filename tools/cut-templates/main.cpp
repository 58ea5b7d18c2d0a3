// zandrel-cut-templates: cuts the template pictures out of recorded replica
// windows at their known places and writes resources/templates/<id>.bmp as
// 24-bit BMP files of exactly the size the program expects.
//
//   zandrel-cut-templates [fixtures-dir] [output-dir]
//   (defaults: tests/fixtures, resources/templates)
//
// The places come from <fixtures-dir>/templates.tsv, written by
// replica/templates-table.mjs from the replica's layout and the fixtures'
// ground truth.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "TemplateTable.h"
#include "imaging/BmpFile.h"
#include "tools/common/PictureFile.h"

using namespace zandrel;

namespace {

// A 24-bit copy of a rectangle of the picture; null when it leaves the picture.
Picture Cut(const Picture& source, int32_t left, int32_t top, int32_t width, int32_t height) {
    if (left < 0 || top < 0 || left + width > source.width() || top + height > source.height()) return {};
    Picture out = Picture::create(width, height, 24);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) out.setPixel(x, y, source.pixel(left + x, top + y));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string fixtures = argc > 1 ? argv[1] : "tests/fixtures";
    const std::string output = argc > 2 ? argv[2] : "resources/templates";
    std::vector<tools::TemplatePlace> places;
    std::string error;
    if (!tools::ReadTemplateTable(fixtures + "/templates.tsv", places, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::map<std::string, Picture> windows;
    int failures = 0;
    for (const auto& t : places) {
        auto it = windows.find(t.fixture);
        if (it == windows.end()) {
            auto loaded = tools::LoadPictureFile(fixtures + "/" + t.fixture + ".window.png");
            if (!loaded.error.empty()) {
                std::fprintf(stderr, "%s: %s\n", t.fixture.c_str(), loaded.error.c_str());
                ++failures;
                continue;
            }
            it = windows.emplace(t.fixture, std::move(loaded.picture)).first;
        }
        Picture cut = Cut(it->second, t.left, t.top, t.width, t.height);
        const std::string path = output + "/" + std::to_string(t.id) + ".bmp";
        if (!cut || !SaveBitmapFile(cut, path.c_str())) {
            std::fprintf(stderr, "template %d: cannot cut or write %s\n", t.id, path.c_str());
            ++failures;
            continue;
        }
        std::printf("%d\t%dx%d\tfrom %s at (%d, %d)\n", t.id, t.width, t.height, t.fixture.c_str(), t.left, t.top);
    }
    return failures ? 1 : 0;
}
