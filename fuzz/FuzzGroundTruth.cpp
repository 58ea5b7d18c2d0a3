// The inspect tool's ground-truth reader: any text. A truth it accepts can be judged
// against any reading without a read past an array or an assertion of the JSON library.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/inspect/GroundTruth.h"
#include "tools/inspect/Judge.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zandrel;
    using namespace zandrel::inspect;
    json truth;
    std::string error;
    if (!ParseGroundTruth(std::string(reinterpret_cast<const char*>(data), size), truth, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    Seen seen;
    seen.screen = Screen(truth["code"].get<int32_t>());
    // The screen's origin is the truth's, so the judge goes on to the answer.
    seen.origin = Point{truth["origin"]["window"][0].get<int32_t>(), truth["origin"]["window"][1].get<int32_t>()};
    seen.regions.fill(NoControlRect);
    Reading reading;
    // Every kind of reading the judge looks at: none, a control, the solution points.
    for (const ActionList& actions :
         {ActionList{}, ActionList{Action::Press(Control::YellowButton)}, ActionList{Action::ClickAnswer()}}) {
        reading.actions = actions;
        reading.solution = {Point{int32_t(size % 700), 300}, Point{-1, -1}, Point{5, 5}};
        const json verdict = Judge(reading, seen, truth);
        if (!verdict.contains("verdict")) std::abort();
    }
    return 0;
}
