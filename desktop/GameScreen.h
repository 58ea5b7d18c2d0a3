// The game as the desktop shows it: which browser window shows it, where the game's
// origin lies in that window, which of the game's screens is showing, where its fixed
// buttons and keypad keys are, and the synthetic clicks that play it.
//
// Coordinates are pixels relative to the top-left corner of the game window's outer
// rectangle; a capture of the window (WindowSnapshot) uses the same pixels.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "desktop/BrowserZoom.h"
#include "desktop/ButtonRegions.h"
#include "desktop/LocateTrace.h"
#include "desktop/PlayState.h"
#include "imaging/PageSampling.h"
#include "imaging/TextRecog.h"
#include "platform/Desktop.h"
#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace zandrel {

using platform::WindowHandle;

class ColorPresence;

class GameScreen {
public:
    GameScreen();
    virtual ~GameScreen();
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // The locate pass: finds the game window, captures it into WindowSnapshot and
    // recognises the screen. True when a game screen was recognised.
    bool locate();
    // The part of the pass after the capture, on the WindowSnapshot already taken of
    // a window of width w and height h: advances the scan step and searches.
    bool locateInSnapshot(int32_t w, int32_t h);
    // Tools and benchmarks: releases the lock, so that the next pass searches the free
    // scan step `step` (1 to 6).
    void restartFreeSearch(int32_t step);

    bool hasWindow() const { return gameWindow != 0; }
    bool hasGameArea() const { return gameWindow != 0 && originX != 0 && originY != 0; }
    bool isGameInFront() const;
    void bringToFront();

    void resetRegions();
    // Entry i (0..7) of the regions; an index outside gives the unused region and
    // overwrites nothing.
    Rect region(int32_t i) const;
    void setRegion(int32_t i, const Rect& r);

    // The window point of the key for the character on the keypad of game-type code
    // 9, 8 or 6; (0, 0) for a key the keypad lacks.
    Point keypadPoint(int32_t keypad, char key) const;

    // Cuts the rectangle out of WindowSnapshot and keeps it as the hint picture.
    void captureSnapshot(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void captureSnapshot(const Rect& r) { captureSnapshot(r.left, r.top, r.right, r.bottom); }

    // The results screen's counters, read from the capture; -1 when a digit is
    // unreadable or nothing is read.
    int32_t readResultTokens();
    int32_t readResultScore();
    // The puzzle text in the rectangle, as read (an unreadable glyph is ".").
    std::string readText(int32_t x1, int32_t y1, int32_t x2, int32_t y2, ColorRef ink, int32_t tolerance);
    std::string readText(const Rect& r, ColorRef ink, int32_t tolerance) {
        return readText(r.left, r.top, r.right, r.bottom, ink, tolerance);
    }

    // The window pixel showing a point of the snapshot (the same point unless the
    // snapshot is sampled).
    Point windowPoint(Point p) const;
    // The window rectangle a click into a rectangle of the snapshot may go anywhere in
    // (right and bottom excluded, as clickInRect takes them).
    Rect windowRect(const Rect& page) const;

    // Game window discovery.
    bool findGameWindow();
    // The game window differs from the previous pass's: arm the zoom reset.
    void onGameWindowChanged();
    // Zoom reset or content resize of the browser, given the window rectangle of this
    // pass (screen coordinates, right and bottom one past the last pixel).
    void prepareBrowser(const Rect& windowRect);

    // The action executor: clicks region i for actions 0 to 4 and the solution points
    // for action 7, pausing PlaySpeed x 301 ms between two actions. Always true.
    bool performActions(const std::vector<int32_t>& actions, PlayState& play);

    WindowHandle gameWindow = 0;
    TextRecog textRecog;
    int32_t originX = 0;
    int32_t originY = 0;
    std::array<Rect, RegionCount> regions;

    // The game-type code of the latest pass: 0 = none, 1 to 14.
    int32_t gameType = 0;

    // Locate state kept from pass to pass.
    bool areaLocked = false;
    int32_t scanStep = 0;
    Point lastHit;
    Rect previousWindowRect;
    WindowHandle lastWindow = 0;
    bool pageMarkerFound = false;
    Point pageMarkerPoint;
    bool zoomResetPending = false;
    uint32_t windowChangeTick = 0;
    // The display scale found at the latest zoom reset and the zoom it was met with.
    ZoomPlan zoomPlan;
    // Where the zoom leaves the page enlarged: how the latest capture was sampled back
    // to page pixels (the pixels taken; the other placements stay with the snapshot).
    // Every coordinate of the model is then a page pixel of the sampled snapshot, and
    // windowPoint gives the window pixel a click goes to.
    std::optional<PageSampling> pageSampling;
    // The scale the page shows drawn at when the page marker is not where a page drawn
    // one to one shows it; and whether the zoom was stepped for it in this window.
    std::optional<int32_t> pageScaleSeen;
    bool pageZoomSent = false;
    // Whether the latest capture shows the page drawn at a scale other than the one it
    // is read at: its marker not found one to one, and either seen at another scale
    // while the plan reads one to one, or the display's scale met by no readable zoom.
    // No screen is looked for on such a page.
    bool pageAtOtherScale() const;
    uint32_t zoomResetTick = 0;
    bool resultsPanelLeft = false;

    // The browser window confirmed to show the game at the origin.
    WindowHandle rememberedWindow = 0;
    // The program's own main window, never taken for the game window.
    WindowHandle ownWindow = 0;

    // The hint picture and its rectangle (window coordinates).
    Picture hintPicture;
    Rect hintRect;

    // When set, every pass records what it searched.
    LocateTrace* trace = nullptr;

private:
    bool pageScaleChecked_ = false;
    // The page-marker strip of the latest search and what was found in it (strip
    // coordinates).
    struct PageStripSearch {
        Picture strip;
        Picture templ;
        bool found = false;
        Point at;
    };
    PageStripSearch pageStrip_;
    // The latest sampling found with confidence, and the capture it was found on: a
    // later capture of the same window and zoom whose screen has too few edges to
    // place one (the results screen is mostly flat) is sampled the same way when it
    // bears that out.
    struct KeptSampling {
        WindowHandle window = 0;
        int32_t width = 0;
        int32_t height = 0;
        double ratio = 0;
        uint32_t zoomTick = 0;
        PageSampling sampling;
    };
    std::optional<KeptSampling> keptSampling_;

    void advanceScanStep();
    // Samples the capture in WindowSnapshot back to page pixels; false when the capture
    // does not tell how.
    bool sampleSnapshot();
    bool searchSnapshot(int32_t w, int32_t h);
    bool findTemplate(const Picture& area, const ColorPresence& colors, const Rect& areaRect, int32_t templateId,
                      Point& out);
    int32_t countColor(const Rect& rect, ColorRef color, int32_t tolerance);
    bool resultsScreenTest(const Picture& area, const ColorPresence& colors, const Rect& areaRect, int32_t w,
                           Point& hit);
};

}  // namespace zandrel
