#pragma once
// The table of template places written beside the replica fixtures
// (tests/fixtures/templates.tsv): which recorded window each template picture
// is cut from, where, at which size, and with which tolerance the program
// searches for it. Shared by the cutter and its test.

#include <cstdint>
#include <string>
#include <vector>

namespace zandrel::tools {

struct TemplatePlace {
    int32_t id = 0;
    int32_t width = 0, height = 0;
    std::string fixture;   // fixture name (window picture <fixture>.window.png)
    int32_t left = 0, top = 0;  // window coordinates of the picture's top-left pixel
    int32_t tolerance = 0;      // per-channel tolerance of the program's search
    std::string search;         // locate, results, page, detector, scales, cubes
};

struct FixtureEntry {
    std::string name;
    int32_t code = 0;
    std::string windowPng;
};

// Reads a tab-separated table; lines starting with '#' are comments. Returns
// false (with a message) on a malformed line or an unreadable file.
bool ReadTemplateTable(const std::string& path, std::vector<TemplatePlace>& out, std::string* error);
bool ReadFixtureIndex(const std::string& path, std::vector<FixtureEntry>& out, std::string* error);

}  // namespace zandrel::tools
