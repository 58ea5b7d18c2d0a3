// The GameScreen's side of game window discovery: choosing the game window among the
// candidates, and preparing the browser so that the game looks as the markers expect.
#include "desktop/GameScreen.h"
#include "desktop/InputDriver.h"
#include "desktop/WindowDiscovery.h"
#include "platform/Clock.h"

namespace zandrel {

namespace {

constexpr uint32_t ZoomResetDelayMs = 3000;
// The page is read for its scale only once the browser has drawn it after the reset.
constexpr uint32_t PageScaleDelayMs = 1000;

// The zoom reset, then the steps to the level that meets the plan's scale, where the
// browser has one.
void SendZoomKeys(const ZoomPlan& plan) {
    sendZoomResetKeys();
    if (plan.readable()) sendZoomStepKeys(plan.steps);
}

int32_t Width(const Rect& r) { return int32_t(int64_t(r.right) - r.left); }
int32_t Height(const Rect& r) { return int32_t(int64_t(r.bottom) - r.top); }

}  // namespace

bool GameScreen::findGameWindow() {
    platform::Desktop& desktop = platform::CurrentDesktop();
    const WindowHandle desktopWindow = desktop.desktopWindow();
    gameWindow = 0;

    // The window confirmed before is used while it can be.
    if (rememberedWindow != 0 && desktop.isWindow(rememberedWindow) && desktop.isVisible(rememberedWindow) &&
        !desktop.isMinimized(rememberedWindow) && rememberedWindow != desktopWindow) {
        gameWindow = rememberedWindow;
        return true;
    }

    for (WindowHandle w : CandidateWindows()) {
        if (w == ownWindow || w == desktopWindow) continue;
        gameWindow = w;
        break;
    }

    const bool originKnown = originX != 0 || originY != 0;
    if (originKnown && rememberedWindow == 0 && gameWindow != 0) {
        // Does the chosen window itself show at the game's origin?
        Rect r;
        if (desktop.windowRect(gameWindow, r)) {
            const Point origin = windowPoint(Point{originX, originY});
            WindowHandle top = desktop.windowFromPoint(Point{r.left + origin.x, r.top + origin.y});
            for (WindowHandle up = desktop.parentWindow(top); up != 0 && up != desktopWindow;
                 up = desktop.parentWindow(top))
                top = up;
            if (top == gameWindow) rememberedWindow = gameWindow;
        }
    }
    if (originKnown && rememberedWindow != gameWindow) {
        rememberedWindow = 0;
        gameWindow = 0;
        return false;
    }
    return gameWindow != 0;
}

void GameScreen::onGameWindowChanged() {
    zoomResetPending = true;
    pageZoomSent = false;
    windowChangeTick = platform::CurrentClock().tickCount();
}

void GameScreen::prepareBrowser(const Rect& windowRect) {
    platform::Desktop& desktop = platform::CurrentDesktop();

    // A new browser window may have kept a zoom of its own: reset it once, when the
    // window has been in front a while. On a scaled display the zoom is then stepped
    // to the level that draws the page one to one, or else least enlarged.
    if (zoomResetPending && gameWindow == desktop.foregroundWindow() &&
        uint32_t(platform::CurrentClock().tickCount() - windowChangeTick) >= ZoomResetDelayMs) {
        zoomResetPending = false;
        zoomResetTick = platform::CurrentClock().tickCount();
        zoomPlan = PlanZoom(BrowserFamilyOf(gameWindow), desktop.displayScalePercent(gameWindow));
        if (IsZoomResettableBrowser(gameWindow)) SendZoomKeys(zoomPlan);
        return;
    }

    // Where the platform did not tell the display's scale, the page does: after the
    // reset it still shows drawn larger. The zoom is stepped for it once per window.
    if (!zoomResetPending && !pageZoomSent && pageScaleSeen && zoomPlan.scalePercent == 100 &&
        gameWindow == desktop.foregroundWindow() &&
        uint32_t(platform::CurrentClock().tickCount() - zoomResetTick) >= PageScaleDelayMs) {
        pageZoomSent = true;
        zoomPlan = PlanZoom(BrowserFamilyOf(gameWindow), *pageScaleSeen);
        if (IsZoomResettableBrowser(gameWindow) && zoomPlan.readable()) SendZoomKeys(zoomPlan);
        return;
    }

    // The markers are cut from a page area of 848 x 600; a page drawn enlarged is sampled
    // to page pixels, and its window is left as the player sized it.
    if (zoomPlan.sampled() || !pageMarkerFound || gameWindow == 0 || !desktop.isWindow(gameWindow) ||
        !IsResizableBrowser(gameWindow))
        return;
    const std::string_view renderWidget[] = {RenderWidgetClass};
    const std::string_view coreWindow[] = {CoreWindowClass};
    WindowHandle page = findChildWindow(gameWindow, WindowText::ClassName, renderWidget, {}, false);
    int64_t targetHeight = PageAreaHeight;
    Rect pageRect{};
    if (page == 0) {
        page = findChildWindow(gameWindow, WindowText::ClassName, coreWindow, {}, false);
        if (page == 0) return;
        desktop.windowRect(page, pageRect);
        targetHeight = int64_t(pageMarkerPoint.y) + windowRect.top - pageRect.top + PageMarkerToPageBottom;
    }
    Rect w{};
    desktop.windowRect(gameWindow, w);
    desktop.windowRect(page, pageRect);
    const int64_t neededWidth = int64_t(Width(w)) - Width(pageRect) + PageAreaWidth;
    if (Height(pageRect) != targetHeight)
        desktop.resizeWindow(gameWindow, int32_t(neededWidth + FirstResizeExtraWidth),
                             int32_t(int64_t(Height(w)) - Height(pageRect) + targetHeight));
    else if (Width(pageRect) != PageAreaWidth)
        desktop.resizeWindow(gameWindow, int32_t(neededWidth), Height(w));
}

}  // namespace zandrel
