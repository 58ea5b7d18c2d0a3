// The program's own game over the simulated desktop: its locate pass, which the
// player's held button pauses.
#include <gtest/gtest.h>

#include "app/LiveGame.h"
#include "desktop/DesktopTestSupport.h"

namespace zandrel::testing {
namespace {

class LiveGameOnDesktop : public OnDesktop {};

TEST_F(LiveGameOnDesktop, APassWhileTheUserHoldsThePrimaryButtonKeepsEverythingButTheScreen) {
    Picture page = Solid(800, 600, Backdrop);
    DrawTemplate(page, 203, {150, 120});
    const WindowHandle game = addBrowser(Point{60, 40}, std::move(page));
    LiveGame live;
    live.screen = GameScreen(SyntheticTemplates());
    using platform::MouseButton;
    ASSERT_TRUE(live.locate());
    const int32_t step = live.screen.locator().scanStep();
    const Picture before = live.latest()->frame.pixels().clone();
    desktop.window(game)->content = Solid(800, 600, Backdrop);  // would not be found any more
    desktop.setButtonDown(MouseButton::Secondary, true);         // the other button does not count
    desktop.setButtonDown(MouseButton::Primary, true);
    EXPECT_TRUE(live.locate());  // the lock of the previous pass
    EXPECT_EQ(live.currentScreen(), Screen::Unrecognised);
    EXPECT_EQ(live.screen.locator().scanStep(), step);
    EXPECT_EQ(live.screen.locator().origin().x, 150);
    EXPECT_TRUE(live.screen.locator().locked());
    EXPECT_EQ(live.latest()->frame.pixels().pixel(150 - 8, 120 - 8), before.pixel(150 - 8, 120 - 8));
    desktop.setButtonDown(MouseButton::Primary, false);
    EXPECT_FALSE(live.locate());
    EXPECT_FALSE(live.screen.locator().locked());
    desktop.setButtonDown(MouseButton::Primary, true);
    EXPECT_FALSE(live.locate());  // now the previous lock is off
}

}  // namespace
}  // namespace zandrel::testing
