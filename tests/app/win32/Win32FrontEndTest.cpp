// The Windows program's own pieces: its text drawing into the dialog's pictures, its
// window timers, its menus, and the options and about dialogs made from its templates.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include <commctrl.h>

#include <functional>

#include "app/AboutText.h"
#include "app/MenuTable.h"
#include "app/win32/AboutDialog.h"
#include "app/win32/OptionsDialog.h"
#include "app/win32/ResourceIds.h"
#include "app/win32/WinMenus.h"
#include "settings/OptionsModel.h"
#include "app/win32/Win32TextPainter.h"
#include "app/win32/Win32Timers.h"
#include "ui/SkinDialog.h"

namespace zandrel {
namespace {

// --- Text drawing -------------------------------------------------------------

constexpr ColorRef Paper = Rgb(40, 160, 220);

// Fills the whole picture with Paper, so any later pixel that differs from Paper was touched by
// the code under test.
Picture PaperPicture(int w, int h) {
    Picture p = Picture::create(w, h, 32);
    p.fill(Paper);
    return p;
}

// Both ends of the rectangle are inclusive. For the box {10, 5, 189, 30} that is 180 columns by 26
// rows, so 4680 pixels are checked, and the count can reach 4680.
int ChangedPixels(const Picture& p, const Rect& inside) {
    int changed = 0;
    for (int32_t y = inside.top; y <= inside.bottom; ++y)
        for (int32_t x = inside.left; x <= inside.right; ++x)
            if (p.pixel(x, y) != Paper) ++changed;
    return changed;
}

// Checks that drawLine lays down only the glyphs' ink and fills no background rectangle, inside
// the box or outside it.
TEST(Win32TextPainter, LeavesTheBackgroundAroundTheInk) {
    Win32TextPainter text;
    Picture p = PaperPicture(200, 40);
    const Rect box{10, 5, 189, 30};
    text.drawLine(p, box, "Game Not Found", SlotFont, Rgb(0, 0, 0));

    // Ink inside the box, and darker than the paper.
    EXPECT_GT(ChangedPixels(p, box), 40);
    // The threshold of 120 sits well below Paper's own sum of 40 + 160 + 220 = 420, so untouched
    // paper and pale blended edges are never counted as dark.
    int dark = 0;
    for (int32_t y = box.top; y <= box.bottom; ++y)
        for (int32_t x = box.left; x <= box.right; ++x)
            if (RedOf(p.pixel(x, y)) + GreenOf(p.pixel(x, y)) + BlueOf(p.pixel(x, y)) < 120) ++dark;
    EXPECT_GT(dark, 20);
    // No background: the box's right end, past the text, keeps the paper, and so
    // does everything outside the box.
    EXPECT_EQ(ChangedPixels(p, Rect{170, 5, 189, 30}), 0);
    // Three strips around the box: the rows above it, the rows below it and the columns to its
    // left. Any change in them would mean ink leaked out of the box.
    EXPECT_EQ(ChangedPixels(p, Rect{0, 0, 199, 4}), 0);
    EXPECT_EQ(ChangedPixels(p, Rect{0, 31, 199, 39}), 0);
    EXPECT_EQ(ChangedPixels(p, Rect{0, 0, 9, 39}), 0);
}

// Only near-pure red pixels count here, so anti-aliased edges that blend with the blue paper are
// left out. Bold 20-unit capitals give far more than 30 solid red pixels.
TEST(Win32TextPainter, DrawsInTheColourAsked) {
    Win32TextPainter text;
    Picture p = PaperPicture(120, 30);
    text.drawLine(p, Rect{0, 0, 119, 29}, "HHHH", FontSpec{"Arial", -20, 700, false}, Rgb(255, 0, 0));
    int red = 0;
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 120; ++x) {
            const ColorRef c = p.pixel(x, y);
            if (RedOf(c) > 200 && GreenOf(c) < 60 && BlueOf(c) < 60) ++red;
        }
    EXPECT_GT(red, 30);
}

// Each case must leave every pixel that its box does not contain as Paper. The cases cover boxes
// that hang off the picture's edges, a box wholly outside the 80x30 picture, an inverted empty box
// where right < left, and empty text.
TEST(Win32TextPainter, ClipsToThePictureAndTheBox) {
    struct Case {
        const char* name;
        Rect box;
        const char* text;
    } cases[] = {
        {"box over the left and top edges", {-30, -8, 40, 12}, "Tokens: 0"},
        {"box over the right and bottom edges", {50, 20, 300, 90}, "HiScore: 0"},
        {"box wholly outside", {100, 100, 150, 120}, "Games: 0"},
        {"empty box", {20, 10, 19, 9}, "Games: 0"},
        {"no text", {0, 0, 79, 29}, ""},
    };
    Win32TextPainter text;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh picture for each case, so ink from one case cannot be blamed on the next.
        Picture p = PaperPicture(80, 30);
        text.drawLine(p, c.box, c.text, SlotFont, Rgb(0, 0, 0));
        for (int32_t y = 0; y < 30; ++y)
            for (int32_t x = 0; x < 80; ++x) {
                if (c.box.contains(Point{x, y})) continue;
                // ASSERT returns from the whole test body, so the first stray pixel stops the
                // remaining cases as well as the loop.
                ASSERT_EQ(p.pixel(x, y), Paper) << x << "," << y;
            }
    }
}

// --- Window timers ------------------------------------------------------------

struct CountingSink final : platform::TimerSink {
    // Records each delivered id in the order it arrived, so a test can count ticks and check which
    // id fired.
    std::vector<platform::TimerId> ticks;
    void onTimer(platform::TimerId id) override { ticks.push_back(id); }
};

class Win32TimersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A message-only STATIC window (its parent is HWND_MESSAGE) can own timers and receive
        // WM_TIMER without ever being shown.
        window_ = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
    }
    // The timers under test are created after SetUp and are expected to be killed by each test
    // before the window goes away.
    void TearDown() override { DestroyWindow(window_); }

    // Runs the thread's messages, the window's ticks through the timers, for `ms` or
    // until `done` holds (a loaded machine may run the ticks late, never early).
    template <typename Done>
    void pumpUntil(Win32Timers& timers, DWORD ms, Done done) {
        const DWORD start = GetTickCount();
        // DWORD subtraction stays correct even when GetTickCount wraps around.
        while (GetTickCount() - start < ms && !done()) {
            MSG m;
            while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
                // Only this window's WM_TIMER goes to the timers, with wParam as the number
                // Win32Timers gave the timer; every other message is dispatched as usual.
                if (m.message == WM_TIMER && m.hwnd == window_)
                    timers.onTimerMessage(m.wParam);
                else
                    DispatchMessageA(&m);
            }
            // Sleeping a little keeps the loop from spinning while no tick is due.
            Sleep(5);
        }
    }
    void pump(Win32Timers& timers, DWORD ms) {
        pumpUntil(timers, ms, [] { return false; });
    }

    HWND window_ = nullptr;
};

// Two sinks use the same id 104, and each must get its own ticks. That means the timers keep a
// sink and an id together rather than sharing one Win32 timer per id.
TEST_F(Win32TimersTest, EachSinkGetsItsOwnTicksOfTheSameId) {
    Win32Timers timers(window_);
    CountingSink a, b;
    timers.setTimer(a, 104, 30);
    timers.setTimer(b, 104, 30);
    pumpUntil(timers, 5000, [&] { return a.ticks.size() >= 2 && b.ticks.size() >= 2; });
    EXPECT_GE(a.ticks.size(), 2u);
    EXPECT_GE(b.ticks.size(), 2u);
    for (platform::TimerId id : a.ticks) EXPECT_EQ(id, 104u);
    // Killing both timers before TearDown leaves no live timer on the window that TearDown
    // destroys.
    timers.killTimer(a, 104);
    timers.killTimer(b, 104);
}

TEST_F(Win32TimersTest, AKilledTimerStopsAndItsNumberIsNoLongerOurs) {
    Win32Timers timers(window_);
    CountingSink sink, other;
    timers.setTimer(sink, 103, 20);
    pumpUntil(timers, 5000, [&] { return !sink.ticks.empty(); });
    ASSERT_FALSE(sink.ticks.empty());
    timers.killTimer(sink, 103);
    timers.killTimer(sink, 103);  // a timer that does not run: nothing
    // The old ticks are cleared, so only ticks after the kill count. The 120 ms pump covers six of
    // the 20 ms periods.
    sink.ticks.clear();
    pump(timers, 120);
    EXPECT_TRUE(sink.ticks.empty());
    // The first timer had number 1; after its kill the number runs nothing, and a new
    // timer gets a number of its own.
    EXPECT_FALSE(timers.onTimerMessage(1));
    timers.setTimer(other, 103, 20);
    EXPECT_FALSE(timers.onTimerMessage(1));
    // The new timer took number 2, not the freed number 1. onTimerMessage returns true for it and
    // delivers one tick to other right away, inside the call.
    EXPECT_TRUE(timers.onTimerMessage(2));
    EXPECT_EQ(other.ticks.size(), 1u);
    timers.killTimer(other, 103);
}

// Each of the six resets comes about 50 ms after the last one, far short of the 1000 ms period, so
// the due time keeps moving out. Only the final wait, up to 5000 ms, lets it fire about 1000 ms
// after the last set.
TEST_F(Win32TimersTest, SettingARunningTimerRestartsIt) {
    Win32Timers timers(window_);
    CountingSink sink;
    timers.setTimer(sink, 105, 1000);
    // Set again long before it is due, over and over: it never comes due.
    for (int i = 0; i < 6; ++i) {
        pump(timers, 50);
        timers.setTimer(sink, 105, 1000);
    }
    EXPECT_TRUE(sink.ticks.empty());
    pumpUntil(timers, 5000, [&] { return !sink.ticks.empty(); });
    EXPECT_FALSE(sink.ticks.empty());
    timers.killTimer(sink, 105);
}

// A tick that kills its own timer (the one-shot timers do): no further tick.
struct OneShotSink final : platform::TimerSink {
    Win32Timers* timers = nullptr;
    int ticks = 0;
    // Calls killTimer from inside its own tick. Win32Timers must therefore cope with an entry
    // being removed while it is delivering that entry's tick.
    void onTimer(platform::TimerId id) override {
        ++ticks;
        timers->killTimer(*this, id);
    }
};

TEST_F(Win32TimersTest, ATickMayKillItsOwnTimer) {
    Win32Timers timers(window_);
    OneShotSink sink;
    sink.timers = &timers;
    timers.setTimer(sink, 103, 20);
    pumpUntil(timers, 5000, [&] { return sink.ticks > 0; });
    // Another 100 ms is five more 20 ms periods, so a timer that was not really killed would add
    // ticks here.
    pump(timers, 100);
    EXPECT_EQ(sink.ticks, 1);
}

// --- Menus --------------------------------------------------------------------

std::string MenuText(HMENU menu, UINT position) {
    char text[128] = {};
    // The buffer is zeroed first, so a failed lookup gives an empty string. Text longer than 127
    // characters comes back cut short.
    GetMenuStringA(menu, position, text, sizeof(text), MF_BYPOSITION);
    return text;
}

// The entries as the menu holds them: separators without text and command.
void ExpectEntries(HMENU menu, std::span<const MenuEntry> entries) {
    // The count must match exactly, so a missing or extra entry fails before any entry is
    // compared.
    ASSERT_EQ(GetMenuItemCount(menu), int(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        const UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
        // Table entries without text stand for separators. For these only the MF_SEPARATOR flag is
        // checked.
        if (!entries[i].text) {
            EXPECT_TRUE(state & MF_SEPARATOR);
            continue;
        }
        EXPECT_EQ(MenuText(menu, UINT(i)), entries[i].text);
        // GetMenuItemID returns 0xFFFFFFFF for an item that opens a submenu. The cast to int32_t
        // turns that into -1 for the comparison.
        EXPECT_EQ(int32_t(GetMenuItemID(menu, int(i))), entries[i].command);
    }
}

TEST(WinMenus, TheMenuBarHoldsTheTablesColumns) {
    // Each top-level item of the bar must carry its column's title and open a submenu that matches
    // that column's entries.
    HMENU bar = BuildMenuBar(MainMenuColumns);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), int(std::size(MainMenuColumns)));
    for (size_t c = 0; c < std::size(MainMenuColumns); ++c) {
        SCOPED_TRACE(MainMenuColumns[c].title);
        EXPECT_EQ(MenuText(bar, UINT(c)), MainMenuColumns[c].title);
        ExpectEntries(GetSubMenu(bar, int(c)), MainMenuColumns[c].entries);
    }
    // DestroyMenu also destroys the submenus attached to the bar.
    DestroyMenu(bar);
}

TEST(WinMenus, TheTrayMenuHoldsRestoreOptionsAndExit) {
    HMENU popup = BuildPopupMenu(TrayMenuEntries);
    ASSERT_NE(popup, nullptr);
    ExpectEntries(popup, TrayMenuEntries);
    DestroyMenu(popup);
}

// --- Options and about dialogs --------------------------------------------------

// Works a modal dialog from a timer of the thread once the dialog with the caption is
// up; the dialog's own loop runs the timer.
class DialogDriver {
public:
    // Must be constructed before the modal call, because that call does not return until the
    // dialog ends. The timer has no window, so Tick runs from the dialog's own message loop.
    // current_ holds only one driver, so a second live driver would replace the first.
    DialogDriver(const char* caption, std::function<void(HWND)> act) : caption_(caption), act_(std::move(act)) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 50, Tick);
    }
    // Clearing current_ makes a tick that arrives later find no driver and return at once.
    ~DialogDriver() {
        if (timer_) KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    bool acted() const { return acted_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        DialogDriver* self = current_;
        if (!self || self->acted_) return;
        // "#32770" is the system dialog class, so only a dialog with exactly this caption matches.
        // Until it appears, each 50 ms tick does nothing.
        HWND dialog = FindWindowA("#32770", self->caption_);
        if (!dialog) return;
        // acted_ is set and the timer killed before act_ runs. act_ then runs once, even though
        // the dialog loop keeps pumping messages until the dialog closes.
        self->acted_ = true;
        KillTimer(nullptr, self->timer_);
        self->timer_ = 0;
        self->act_(dialog);
    }

    static inline DialogDriver* current_ = nullptr;
    const char* caption_;
    std::function<void(HWND)> act_;
    UINT_PTR timer_ = 0;
    bool acted_ = false;
};

// The buffer is zeroed, so a missing control reads as an empty string.
std::string ItemText(HWND dialog, int id) {
    char text[256] = {};
    GetDlgItemTextA(dialog, id, text, sizeof(text));
    return text;
}
bool Ticked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
// BM_CLICK makes the button send its usual notification to the dialog, the same path as a real
// mouse click.
void Click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
LRESULT Send(HWND dialog, int id, UINT message, WPARAM w = 0, LPARAM l = 0) {
    return SendDlgItemMessageA(dialog, id, message, w, l);
}

// The settings differ from the defaults (speed 7, play time index 1, sound off, not on top), so
// each control shows it was loaded from them and not from defaults.
TEST(OptionsDialog, ShowsTheSettingsAndKeepsItsControlsInStep) {
    Settings current;
    current.PlaySpeed = 7;
    current.PlayTime = 1;  // "2 hour"
    current.AlwaysPlayAgain = true;
    current.PlaySoundOnStart2 = false;
    current.SoundFile = "chime.wav";
    current.AlwaysOnTop = false;
    DialogDriver driver("Program options", [](HWND d) {
        // The settings as they are.
        EXPECT_FALSE(Ticked(d, IDC_ALWAYS_ON_TOP));
        EXPECT_TRUE(Ticked(d, IDC_ALWAYS_PLAY_AGAIN));
        EXPECT_EQ(Send(d, IDC_SPEED, TBM_GETRANGEMIN), SpeedSliderMin);
        EXPECT_EQ(Send(d, IDC_SPEED, TBM_GETRANGEMAX), SpeedSliderMax);
        EXPECT_EQ(Send(d, IDC_SPEED, TBM_GETPOS), 7);
        EXPECT_EQ(ItemText(d, IDC_SPEED_GROUP), "Play Speed        7  ");
        ASSERT_EQ(Send(d, IDC_PLAY_TIME, CB_GETCOUNT), PlayTimeItemCount);
        EXPECT_EQ(Send(d, IDC_PLAY_TIME, CB_GETCURSEL), 1);
        EXPECT_EQ(ItemText(d, IDC_SOUND_FILE), "chime.wav");
        for (int id : {IDC_SOUND_FILE, IDC_SOUND_PLAY, IDC_SOUND_CHOOSE}) EXPECT_FALSE(Enabled(d, id)) << id;

        // Unticking "Always play again" selects "Never Stop" and disables the list;
        // ticking it again enables the list and keeps "Never Stop".
        Click(d, IDC_ALWAYS_PLAY_AGAIN);
        EXPECT_EQ(Send(d, IDC_PLAY_TIME, CB_GETCURSEL), PlayTimeNeverStop);
        EXPECT_FALSE(Enabled(d, IDC_PLAY_TIME));
        Click(d, IDC_ALWAYS_PLAY_AGAIN);
        EXPECT_TRUE(Enabled(d, IDC_PLAY_TIME));
        EXPECT_EQ(Send(d, IDC_PLAY_TIME, CB_GETCURSEL), PlayTimeNeverStop);

        // "Play sound on startup" enables the sound file and its buttons.
        Click(d, IDC_PLAY_SOUND);
        for (int id : {IDC_SOUND_FILE, IDC_SOUND_PLAY, IDC_SOUND_CHOOSE}) EXPECT_TRUE(Enabled(d, id)) << id;

        // The slider moved: the caption follows.
        Send(d, IDC_SPEED, TBM_SETPOS, TRUE, 4);
        // Setting a trackbar's position by message notifies nobody, so the test sends the
        // WM_HSCROLL a drag would produce, with the slider's handle.
        SendMessageA(d, WM_HSCROLL, TB_THUMBPOSITION, reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_SPEED)));
        EXPECT_EQ(ItemText(d, IDC_SPEED_GROUP), "Play Speed        4  ");

        // "Default": every default, nothing written.
        Click(d, IDC_DEFAULT);
        EXPECT_TRUE(Ticked(d, IDC_ALWAYS_ON_TOP));
        EXPECT_TRUE(Ticked(d, IDC_ALWAYS_HINT));
        EXPECT_FALSE(Ticked(d, IDC_MINIMIZE_TO_TRAY));
        EXPECT_FALSE(Ticked(d, IDC_PLAY_SOUND));
        EXPECT_EQ(ItemText(d, IDC_SOUND_FILE), "Korvath.wav");
        EXPECT_EQ(Send(d, IDC_SPEED, TBM_GETPOS), 2);
        EXPECT_EQ(ItemText(d, IDC_SPEED_GROUP), "Play Speed        2  ");
        // With Cancel, RunOptionsDialog returns false, so nothing changed in the dialog comes
        // back.
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(RunOptionsDialog(GetModuleHandleA(nullptr), nullptr, current));
    EXPECT_TRUE(driver.acted());
}

// PlayTime 9 is past the list's last index, so the combo box must show no selection (CB_ERR)
// rather than a clamped item.
TEST(OptionsDialog, APlayTimeOutsideTheListSelectsNothing) {
    Settings current;
    current.PlayTime = 9;
    DialogDriver driver("Program options", [](HWND d) {
        EXPECT_EQ(Send(d, IDC_PLAY_TIME, CB_GETCURSEL), CB_ERR);
        // Choosing an item ticks "Always play again".
        Click(d, IDC_ALWAYS_PLAY_AGAIN);  // off: "Never Stop"
        // CB_SETCURSEL sends no notification, so the CBN_SELENDOK a user's choice would send is
        // sent by hand.
        Send(d, IDC_PLAY_TIME, CB_SETCURSEL, 2);
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_PLAY_TIME, CBN_SELENDOK),
                     reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_PLAY_TIME)));
        EXPECT_TRUE(Ticked(d, IDC_ALWAYS_PLAY_AGAIN));
        EXPECT_EQ(Send(d, IDC_PLAY_TIME, CB_GETCURSEL), 2);
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(RunOptionsDialog(GetModuleHandleA(nullptr), nullptr, current));
    EXPECT_TRUE(driver.acted());
}

TEST(AboutDialog, ShowsTheNoticesAndKeepsTheLinkAreasHidden) {
    DialogDriver driver("About Zandrel", [](HWND d) {
        EXPECT_EQ(ItemText(d, IDC_MAKER_NOTICE), AboutMakerNotice);
        EXPECT_EQ(ItemText(d, IDC_LEGAL_NOTICE), AboutLegalNotice);
        EXPECT_EQ(ItemText(d, IDC_TRADEMARK_NOTICE), AboutTrademarkNotice);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_WEBSITE_AREA)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_CONTACT_AREA)));
        Click(d, IDOK);
    });
    // An address is given, yet both link areas must stay hidden. The dialog, closed with OK,
    // returns None.
    EXPECT_EQ(RunAboutDialog(GetModuleHandleA(nullptr), nullptr, "help@example.org"), AboutLink::None);
    EXPECT_TRUE(driver.acted());
}

// A click on either blue line ends the box with that line; elsewhere it stays open.
TEST(AboutDialog, ALineClickedEndsTheBoxWithIt) {
    for (const auto& [area, link] : {std::pair{IDC_WEBSITE_AREA, AboutLink::Website},
                                     std::pair{IDC_CONTACT_AREA, AboutLink::Contact}}) {
        // Each pass builds a new driver for a new dialog. The area is copied into the lambda so
        // the callback does not depend on the loop's binding.
        DialogDriver driver("About Zandrel", [area = area](HWND d) {
            const auto press = [d](POINT at) {
                SendMessageA(d, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
            };
            // The press goes straight to the dialog at client (2, 2). The dialog must still be
            // open afterwards.
            press({2, 2});  // outside both lines
            EXPECT_TRUE(IsWindow(d));
            RECT r{};
            GetWindowRect(GetDlgItem(d, area), &r);
            // MapWindowPoints with a count of 2 converts both corners of the RECT from screen
            // coordinates to the dialog's client coordinates, which WM_LBUTTONDOWN expects.
            MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&r), 2);
            press({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        });
        // The address is empty here, yet either area's click must still end the dialog with its
        // link.
        EXPECT_EQ(RunAboutDialog(GetModuleHandleA(nullptr), nullptr, ""), link) << area;
        EXPECT_TRUE(driver.acted());
    }
}

TEST(AboutDialog, TheLinkAreasShowTheHandAndTheRestOfTheDialogDoesNot) {
    const HCURSOR hand = LoadCursorA(nullptr, MAKEINTRESOURCEA(32649));   // IDC_HAND
    const HCURSOR arrow = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    DialogDriver driver("About Zandrel", [&](HWND d) {
        // The dialog asked for its cursor with the pointer at `at` (screen).
        const auto cursorAt = [&](POINT at) {
            // WM_SETCURSOR carries no coordinates, so the real pointer is moved first. The
            // dialog's answer is then read back with GetCursor.
            EXPECT_TRUE(SetCursorPos(at.x, at.y));
            // Resetting to the arrow first keeps a hand set by the previous check from showing
            // through as a false pass.
            SetCursor(arrow);
            SendMessageA(d, WM_SETCURSOR, WPARAM(d), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            return GetCursor();
        };
        for (const int area : {IDC_WEBSITE_AREA, IDC_CONTACT_AREA}) {
            SCOPED_TRACE(area);
            RECT r{};
            GetWindowRect(GetDlgItem(d, area), &r);
            EXPECT_EQ(cursorAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2}), hand);
        }
        RECT client{};
        GetClientRect(d, &client);
        // A point two pixels in from the client's bottom-left corner, where the test expects no
        // link area.
        POINT corner{2, client.bottom - 2};
        ClientToScreen(d, &corner);
        EXPECT_EQ(cursorAt(corner), arrow);
        Click(d, IDOK);
    });
    // The result is ignored here. This test checks only which cursor each place shows.
    RunAboutDialog(GetModuleHandleA(nullptr), nullptr, "");
    EXPECT_TRUE(driver.acted());
}

}  // namespace
}  // namespace zandrel
