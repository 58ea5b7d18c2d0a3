// A main dialog window that records what the dialog's logic asks of it.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/DialogWindow.h"

namespace zandrel {

// Compares all four fields, so tests can check placements with == and EXPECT_EQ.
inline bool operator==(const Placement& a, const Placement& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

namespace testing {

// Stands in for the real window. Queries answer from the public fields below, which a test sets
// first. Control changes go into maps keyed by control id, where the last call for an id wins.
// Every other request is appended to calls as a short string, so a test can check their order.
class RecordingWindow final : public DialogWindow {
public:
    // What handle() returns; nonzero, so it never reads as "no window".
    platform::WindowHandle window = 0x42;
    WindowSize size{233, 390};
    WindowSize skin{227, 328};
    int32_t dpiX = 96, dpiY = 96;
    // controlPlace gives a default-built ControlPlace for any id that was never placed.
    std::map<int32_t, ControlPlace> places;
    std::map<int32_t, bool> shown, enabled;
    std::map<int32_t, std::string> texts;
    std::vector<std::string> calls;  // everything else, in order
    // What runOptionsDialog returns after it records "options"; set it false to make the dialog
    // report false.
    bool optionsOk = true;
    AboutLink aboutLink = AboutLink::None;  // the line the about box is left by

    platform::WindowHandle handle() const override { return window; }
    void setIcon(int32_t id) override { calls.push_back("icon " + std::to_string(id)); }
    void setTopmost(bool on) override { calls.push_back(on ? "topmost" : "not topmost"); }
    void bringToForeground() override { calls.push_back("foreground"); }
    WindowSize windowSize() const override { return size; }
    // Also updates size, so a later windowSize() returns the new size: resizing to 233x300 records
    // "size 233x300".
    void resizeWindow(WindowSize s) override {
        size = s;
        calls.push_back("size " + std::to_string(s.width) + "x" + std::to_string(s.height));
    }
    WindowSize skinSize() const override { return skin; }
    int32_t logicalDpiX() const override { return dpiX; }
    int32_t logicalDpiY() const override { return dpiY; }
    ControlPlace controlPlace(int32_t id) const override {
        const auto it = places.find(id);
        return it == places.end() ? ControlPlace{} : it->second;
    }
    void placeControl(int32_t id, ControlPlace p) override { places[id] = p; }
    void showControl(int32_t id, bool on) override { shown[id] = on; }
    void enableControl(int32_t id, bool on) override { enabled[id] = on; }
    void setControlText(int32_t id, const std::string& t) override { texts[id] = t; }
    void setCollapseLook(bool expanded) override { calls.push_back(expanded ? "look expanded" : "look collapsed"); }
    void hide() override { calls.push_back("hide"); }
    void restore() override { calls.push_back("restore"); }
    void minimize() override { calls.push_back("minimize"); }
    // Records the menu id and the point, for example "menu 5 at 10,20".
    void showPopupMenu(int32_t menu, Point at) override {
        calls.push_back("menu " + std::to_string(menu) + " at " + std::to_string(at.x) + "," + std::to_string(at.y));
    }
    void wakeMessageLoop() override { calls.push_back("wake"); }
    void close() override { calls.push_back("close"); }
    bool runOptionsDialog() override {
        calls.push_back("options");
        return optionsOk;
    }
    AboutLink runAboutDialog() override {
        calls.push_back("about");
        return aboutLink;
    }

    // True when any recorded call equals the string exactly, ignoring order and count. Changes
    // kept in places, shown, enabled and texts never appear in calls.
    bool called(const std::string& what) const { return std::find(calls.begin(), calls.end(), what) != calls.end(); }
};

}  // namespace testing
}  // namespace zandrel
