#include "desktop/GameScreen.h"

#include <algorithm>

#include "platform/Desktop.h"

namespace zandrel {

namespace {

int32_t Extent(int32_t from, int32_t to) { return int32_t(std::clamp<int64_t>(int64_t(to) - from, INT32_MIN, INT32_MAX)); }

}  // namespace

GameScreen::GameScreen(const TemplateSet& templates) : locator_(templates) {}

bool GameScreen::hasGameArea() const {
    const Point origin = locator_.origin();
    return hasWindow() && origin.x != 0 && origin.y != 0;
}

std::optional<LocatedScreen> GameScreen::locate(LocateTrace* trace) {
    const std::optional<GameWindow::Pass> pass =
        window_.track(locator_.origin(), locator_.mapping(), locator_.pageSeen());
    if (!pass) {
        locator_.lose();
        return std::nullopt;
    }
    if (pass->changed) locator_.unlock();
    // The whole window as it is now (the browser's preparation may have resized it),
    // its right and bottom edges included: the capture is one pixel wider and taller
    // than the window.
    platform::Desktop& desktop = platform::CurrentDesktop();
    Picture capture;
    if (Rect now; desktop.windowRect(pass->window, now)) capture = desktop.captureArea(desktop.desktopWindow(), now);
    return locator_.locate(std::move(capture), pass->window, Extent(pass->rect.left, pass->rect.right),
                           Extent(pass->rect.top, pass->rect.bottom), window_.zoom(), trace);
}

Picture CaptureOfWindowPicture(const Picture& picture) {
    if (!picture || picture.width() == INT32_MAX || picture.height() == INT32_MAX) return Picture();
    Picture capture = Picture::create(picture.width() + 1, picture.height() + 1, 32);
    if (!capture) return capture;
    for (int32_t y = 0; y < picture.height(); ++y)
        for (int32_t x = 0; x < picture.width(); ++x) capture.setPixel(x, y, picture.pixel(x, y));
    return capture;
}

}  // namespace zandrel
