// A recorded replica screen: the window capture and the ground truth the recorder
// wrote beside it (what is clickable where, the expected answer, the results).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace zandrel::sim {

struct ScreenTarget {
    std::string name;
    std::string value;  // what clicking it enters: a digit, an index, "continue", "again"
    Rect rect;          // window coordinates, inclusive
};

struct RecordedScreen {
    std::string name;
    std::string layout;  // "normal" (850 x 681) or "maximised" (1366 x 768)
    int32_t code = 0;
    std::string kind;
    std::string expected;
    std::vector<ScreenTarget> targets;
    int32_t marker = 0;
    Point origin;
    // Results screens: the figures shown, and whether the locate pass sees the panel
    // in the left third of the window (such a game is not counted).
    int32_t score = -1;
    int32_t tokens = -1;
    bool panelLeft = false;
    Picture picture;
};

// Reads the screen's picture (ReadScreenPicture) and <folder>/<name>.json; false with a
// message.
bool LoadRecordedScreen(const std::string& folder, const std::string& name, RecordedScreen& out, std::string& error);

// The window capture of a screen: <folder>/<name>.window.png where libpng is (the tools
// and tests on Linux), <folder>/<name>.window.bmp in the Windows test programs, which
// have no PNG reader. False with a message.
bool ReadScreenPicture(const std::string& folder, const std::string& name, Picture& out, std::string& error);

// Every screen of the folder's index.tsv in the layout; stops at the first file that
// cannot be read, with its message.
std::vector<RecordedScreen> LoadRecordedScreens(const std::string& folder, const std::string& layout,
                                                std::string& error);

}  // namespace zandrel::sim
