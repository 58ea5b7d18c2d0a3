// The recorded replica screens the whole-screen fuzz targets start from: one of each
// round kind and of the screens between rounds, as the browser window showed them.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "support/SourcePaths.h"
#include "tools/common/PictureFile.h"

namespace zandrel::fuzzing {

inline std::vector<Picture> LoadRecordedScreens() {
    static const char* const names[] = {
        "code08-arith-a", "code06-missingop-a", "code07-scales-a", "code09-cubes-a",
        "code12-results-996-stars182", "code01-start", "code10-confirm", "code14-next",
    };
    std::vector<Picture> out;
    for (const char* name : names) {
        tools::PictureFileResult r =
            tools::LoadPictureFile(zandrel::testing::FixturesDir() + "/" + name + ".window.png");
        // Without its seeds the target would fuzz nothing worth fuzzing.
        if (!r.picture) std::abort();
        out.push_back(std::move(r.picture));
    }
    return out;
}

}  // namespace zandrel::fuzzing
