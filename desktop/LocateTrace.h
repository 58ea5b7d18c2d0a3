// A record of what locate passes looked at, for tools that show it: every template
// search with its rectangle and result, every colour count, and how the results-
// screen test went.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

namespace zandrel {

struct TemplateSearchRecord {
    int32_t pass = 0;  // counts the passes traced so far, from 1
    int32_t templateId = 0;
    Rect area;  // window coordinates
    bool found = false;
    Point match;  // the match point when found
    int32_t width = 0, height = 0;  // of the template
};

struct ColorCountRecord {
    int32_t pass = 0;
    Rect area;
    ColorRef color = 0;
    int32_t tolerance = 0;
    int32_t count = 0;
};

struct LocateTrace {
    int32_t passes = 0;
    std::vector<TemplateSearchRecord> searches;
    std::vector<ColorCountRecord> counts;
    // The results-screen test of the latest traced pass.
    bool resultsStripFound = false;
    int32_t resultsStripTemplate = 0;
    Point resultsStripPoint;
    bool resultsTextPassed = false;
    bool resultsOrangePassed = false;
    // Whether the results screen found stands in the left third of the window.
    bool resultsPanelLeft = false;
};

}  // namespace zandrel
