#include "desktop/GameWindow.h"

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

std::optional<GameWindow::Pass> GameWindow::track(Point origin, const PageMapping& mapping, const PageSeen& page) {
    if (!find(origin, mapping)) return std::nullopt;
    Pass pass;
    pass.window = window_;
    platform::CurrentDesktop().windowRect(window_, pass.rect);
    pass.changed = Width(pass.rect) != Width(previousRect_) || Height(pass.rect) != Height(previousRect_);
    previousRect_ = pass.rect;
    if (window_ != lastWindow_) {
        pass.changed = true;
        onWindowChanged();
    }
    prepareBrowser(pass.rect, page);
    lastWindow_ = window_;
    return pass;
}

bool GameWindow::inFront() const { return window_ != 0 && platform::CurrentDesktop().foregroundWindow() == window_; }

void GameWindow::bringToFront() { platform::CurrentDesktop().setForegroundWindow(window_); }

bool GameWindow::find(Point origin, const PageMapping& mapping) {
    platform::Desktop& desktop = platform::CurrentDesktop();
    const platform::WindowHandle desktopWindow = desktop.desktopWindow();
    window_ = 0;

    // The window confirmed before is used while it can be.
    if (rememberedWindow_ != 0 && desktop.isWindow(rememberedWindow_) && desktop.isVisible(rememberedWindow_) &&
        !desktop.isMinimized(rememberedWindow_) && rememberedWindow_ != desktopWindow) {
        window_ = rememberedWindow_;
        return true;
    }

    for (platform::WindowHandle w : CandidateWindows()) {
        if (w == ownWindow_ || w == desktopWindow) continue;
        window_ = w;
        break;
    }

    const bool originKnown = origin.x != 0 || origin.y != 0;
    if (originKnown && rememberedWindow_ == 0 && window_ != 0) {
        // Does the chosen window itself show at the game's origin?
        Rect r;
        if (desktop.windowRect(window_, r)) {
            const Point at = mapping.windowPoint(origin);
            platform::WindowHandle top = desktop.windowFromPoint(Point{r.left + at.x, r.top + at.y});
            for (platform::WindowHandle up = desktop.parentWindow(top); up != 0 && up != desktopWindow;
                 up = desktop.parentWindow(top))
                top = up;
            if (top == window_) rememberedWindow_ = window_;
        }
    }
    if (originKnown && rememberedWindow_ != window_) {
        rememberedWindow_ = 0;
        window_ = 0;
        return false;
    }
    return window_ != 0;
}

void GameWindow::onWindowChanged() {
    zoom_.resetPending = true;
    zoom_.pageZoomSent = false;
    windowChangeTick_ = platform::CurrentClock().tickCount();
}

void GameWindow::prepareBrowser(const Rect& windowRect, const PageSeen& page) {
    platform::Desktop& desktop = platform::CurrentDesktop();
    const uint32_t now = platform::CurrentClock().tickCount();

    // A new browser window may have kept a zoom of its own: reset it once, when the
    // window has been in front a while. On a scaled display the zoom is then stepped
    // to the level that draws the page one to one, or else least enlarged.
    if (zoom_.resetPending && window_ == desktop.foregroundWindow() && uint32_t(now - windowChangeTick_) >= ZoomResetDelayMs) {
        zoom_.resetPending = false;
        zoom_.resetTick = now;
        zoom_.plan = PlanZoom(BrowserFamilyOf(window_), desktop.displayScalePercent(window_));
        if (IsZoomResettableBrowser(window_)) SendZoomKeys(zoom_.plan);
        return;
    }

    // Where the platform did not tell the display's scale, the page does: after the
    // reset it still shows drawn larger. The zoom is stepped for it once per window.
    if (!zoom_.resetPending && !zoom_.pageZoomSent && page.scale && zoom_.plan.scalePercent == 100 &&
        window_ == desktop.foregroundWindow() && uint32_t(now - zoom_.resetTick) >= PageScaleDelayMs) {
        zoom_.pageZoomSent = true;
        zoom_.plan = PlanZoom(BrowserFamilyOf(window_), *page.scale);
        if (IsZoomResettableBrowser(window_) && zoom_.plan.readable()) SendZoomKeys(zoom_.plan);
        return;
    }

    // The markers are cut from a page area of 848 x 600; a page drawn enlarged is sampled
    // to page pixels, and its window is left as the player sized it.
    if (zoom_.plan.sampled() || !page.markerFound || window_ == 0 || !desktop.isWindow(window_) ||
        !IsResizableBrowser(window_))
        return;
    const std::string_view renderWidget[] = {RenderWidgetClass};
    const std::string_view coreWindow[] = {CoreWindowClass};
    platform::WindowHandle pageWindow = findChildWindow(window_, WindowText::ClassName, renderWidget, {}, false);
    int64_t targetHeight = PageAreaHeight;
    Rect pageRect{};
    if (pageWindow == 0) {
        pageWindow = findChildWindow(window_, WindowText::ClassName, coreWindow, {}, false);
        if (pageWindow == 0) return;
        desktop.windowRect(pageWindow, pageRect);
        targetHeight = int64_t(page.markerPoint.y) + windowRect.top - pageRect.top + PageMarkerToPageBottom;
    }
    Rect w{};
    desktop.windowRect(window_, w);
    desktop.windowRect(pageWindow, pageRect);
    const int64_t neededWidth = int64_t(Width(w)) - Width(pageRect) + PageAreaWidth;
    if (Height(pageRect) != targetHeight)
        desktop.resizeWindow(window_, int32_t(neededWidth + FirstResizeExtraWidth),
                             int32_t(int64_t(Height(w)) - Height(pageRect) + targetHeight));
    else if (Width(pageRect) != PageAreaWidth)
        desktop.resizeWindow(window_, int32_t(neededWidth), Height(w));
}

}  // namespace zandrel
