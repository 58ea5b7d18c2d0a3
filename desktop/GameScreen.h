// The game as the desktop shows it: the browser window that shows it (GameWindow), and
// the locate pass over a capture of that window (ScreenLocator). One locate pass finds
// the window, captures it once and hands back what it recognised there as a value.
//
// Coordinates of a located screen are page pixels relative to the top-left corner of
// the game window's outer rectangle (window pixels, unless the page is sampled).
#pragma once

#include <optional>

#include "desktop/GameWindow.h"
#include "desktop/LocateTrace.h"
#include "desktop/LocatedScreen.h"
#include "desktop/ScreenLocator.h"
#include "game/Templates.h"

namespace zandrel {

class GameScreen {
public:
    explicit GameScreen(const TemplateSet& templates = TemplateSet::Builtin());

    // The locate pass: finds the game window, captures it and recognises the screen.
    // Nothing when no window shows the game or no screen was recognised.
    std::optional<LocatedScreen> locate(LocateTrace* trace = nullptr);

    bool hasWindow() const { return window_.handle() != 0; }
    // A window shows the game, and the latest pass found a screen in it.
    bool hasGameArea() const;
    bool isGameInFront() const { return hasGameArea() && window_.inFront(); }
    void bringToFront() { window_.bringToFront(); }

    GameWindow& window() { return window_; }
    const GameWindow& window() const { return window_; }
    ScreenLocator& locator() { return locator_; }
    const ScreenLocator& locator() const { return locator_; }

private:
    GameWindow window_;
    ScreenLocator locator_;
};

// The capture the desktop makes of a whole window showing the picture: the picture, one
// black column right of it and one black row below (a window's rectangle is captured
// with its right and bottom edges), 32 bits a pixel.
Picture CaptureOfWindowPicture(const Picture& picture);

}  // namespace zandrel
