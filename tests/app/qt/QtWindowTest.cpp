// The Linux program's window on Qt's offscreen platform: the main dialog's logic
// driving the Qt widgets, the options dialog kept in step with its model, and text
// drawn into the dialog's pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QIcon>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

#include <cstdlib>

#include "app/DialogIds.h"
#include "app/DialogView.h"
#include "app/MainDialog.h"
#include "app/qt/AboutDialog.h"
#include "app/qt/BugReportDialog.h"
#include "app/qt/OptionsDialog.h"
#include "app/qt/QtDialogWindow.h"
#include "app/qt/QtShell.h"
#include "app/qt/QtTextPainter.h"
#include "tests/app/CycleFakes.h"
#include "ui/HintFeed.h"
#include "ui/SkinLayout.h"
#include "ui/UiArt.h"

namespace zandrel {
namespace {

using testing::CycleDesktop;
using testing::FakeGame;

// Builds a real Qt window around the main dialog's logic over a fake game. The window is given the
// dialog and initialise runs before the window is shown, so every test starts from the
// initialised, visible dialog.
class QtMainWindowTest : public CycleDesktop {
protected:
    // The save callback only counts calls in saved. SettingsAccess gets a no-op and a function
    // that returns its argument unchanged.
    QtMainWindowTest()
        : window(skin, display, text, settings, [this] { ++saved; }),
          view(skin, display, window.buttonHandle(control::AutoPlay)),
          dialog(window, view, game, settings, SettingsAccess{[](Settings&) {}, [](const std::string& f) { return f; }}) {
        window.attach(dialog);
        dialog.initialise();
        window.show();
    }

    // Members are built in declaration order. Everything the window, view and dialog take by
    // reference is declared above them, and view needs window's AutoPlay button handle, so window
    // comes before view.
    FakeGame game;
    Settings settings;
    HintFeedData feed;
    // The display reads from feed, which is declared just before it.
    HintDisplay display{feed};
    SkinDialog skin{DialogTemplate, SkinBitmap};
    QtTextPainter text;
    int saved = 0;
    QtDialogWindow window;
    DialogView view;
    MainDialog dialog;
};

// Each control's place must equal its layout constant. The hint display's place is built from its
// origin and size.
TEST_F(QtMainWindowTest, StartsExpandedWithTheButtonsAndTheDisplayInPlace) {
    EXPECT_EQ(window.frame().windowTitle().toStdString(), DialogCaption);
    const struct {
        int32_t control;
        Placement at;
    } places[] = {{control::ShowHint, ShowHintPlacement},
                  {control::PlayHint, PlayHintPlacement},
                  {control::AutoPlay, AutoPlayPlacement},
                  {control::Collapse, CollapsePlacement},
                  {control::HintDisplay, Placement{DisplayOrigin.x, DisplayOrigin.y, DisplayWidth, DisplayHeight}}};
    for (const auto& p : places) {
        const ControlPlace got = window.controlPlace(p.control);
        EXPECT_EQ(got.x, p.at.x) << p.control;
        EXPECT_EQ(got.y, p.at.y) << p.control;
        EXPECT_EQ(got.width, p.at.width) << p.control;
        EXPECT_EQ(got.height, p.at.height) << p.control;
    }
    // The AutoPlay button has a native handle of its own, different from the window's.
    EXPECT_NE(window.buttonHandle(control::AutoPlay), window.handle());
    EXPECT_TRUE(skin.showHintButton().enabled());
}

// One collapse shortens the window by CollapseShift, keeps its width, moves AutoPlay up by the
// same shift, disables the show-hint button and switches the collapse button to its expand faces.
// A second collapse restores the size, the position, the button state and the faces.
TEST_F(QtMainWindowTest, CollapseShrinksByTheShiftAndExpandGrowsBack) {
    const WindowSize expanded = window.windowSize();
    dialog.onCommand(control::Collapse);
    EXPECT_EQ(window.windowSize().height, expanded.height - CollapseShift);
    EXPECT_EQ(window.windowSize().width, expanded.width);
    EXPECT_EQ(window.controlPlace(control::AutoPlay).y, AutoPlayPlacement.y - CollapseShift);
    EXPECT_FALSE(skin.showHintButton().enabled());
    EXPECT_EQ(skin.collapseButton().faceIds(), ExpandFaces);
    // When collapsed, the skin's top row is the shift.
    EXPECT_EQ(skin.skinTopRow(), CollapseShift);

    dialog.onCommand(control::Collapse);
    EXPECT_EQ(window.windowSize(), expanded);
    EXPECT_EQ(window.controlPlace(control::AutoPlay).y, AutoPlayPlacement.y);
    EXPECT_TRUE(skin.showHintButton().enabled());
    EXPECT_EQ(skin.collapseButton().faceIds(), CollapseFaces);
}

// The grab is exactly the skin's width and taller than the skin because of the menu bar. The
// skin's bottom-left pixel is compared one channel at a time against the grab's bottom-left pixel.
TEST_F(QtMainWindowTest, TheWindowShowsTheSkinAtItsSize) {
    const QImage shown = window.grab();
    EXPECT_EQ(shown.width(), SkinWidth);
    EXPECT_GT(shown.height(), SkinHeight);  // the menu bar above the skin
    // The skin's bottom-left pixel, drawn at the window's bottom-left corner.
    const ColorRef skinPixel = LoadUiBitmap(SkinBitmap).pixel(0, SkinHeight - 1);
    const QRgb got = shown.pixel(0, shown.height() - 1);
    EXPECT_EQ(qRed(got), RedOf(skinPixel));
    EXPECT_EQ(qGreen(got), GreenOf(skinPixel));
    EXPECT_EQ(qBlue(got), BlueOf(skinPixel));
}

// In Qt, changing window flags hides a widget, so the test also checks that the frame is still
// visible after turning topmost on.
TEST_F(QtMainWindowTest, TopmostFollowsTheSetting) {
    window.setTopmost(true);
    EXPECT_TRUE(window.frame().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.frame().isVisible());
    window.setTopmost(false);
    EXPECT_FALSE(window.frame().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// Every other setting keeps its Settings default.
Settings SettingsWith(int32_t playTime, bool alwaysPlayAgain) {
    Settings s;
    s.PlayTime = playTime;
    s.AlwaysPlayAgain = alwaysPlayAgain;
    return s;
}

// PlayTime 1 selects index 1. Unchecking "always play again" selects PlayTimeNeverStop and
// disables the list. Checking it again enables the list and keeps that selection.
TEST(QtOptionsDialog, PlayTimeListAndAlwaysPlayAgainFollowEachOther) {
    OptionsDialog options(SettingsWith(1, true), nullptr);
    EXPECT_EQ(options.playTime->currentIndex(), 1);
    options.alwaysPlayAgain->setChecked(false);
    EXPECT_EQ(options.playTime->currentIndex(), PlayTimeNeverStop);
    EXPECT_FALSE(options.playTime->isEnabled());
    options.alwaysPlayAgain->setChecked(true);
    EXPECT_TRUE(options.playTime->isEnabled());
    EXPECT_EQ(options.playTime->currentIndex(), PlayTimeNeverStop);

    options.alwaysPlayAgain->setChecked(false);
    options.playTime->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it itself. That choice checks the box again and stores 2 in the model.
    options.playTime->activated(2);  // the user chose "4 hour"
    EXPECT_TRUE(options.alwaysPlayAgain->isChecked());
    EXPECT_EQ(options.model().values().PlayTime, 2);
}

// A play time of 9 has no entry in the list, so the list selects nothing (-1) and the model reads
// -1 as well.
TEST(QtOptionsDialog, APlayTimeOutsideTheListSelectsNothing) {
    OptionsDialog options(SettingsWith(9, true), nullptr);
    EXPECT_EQ(options.playTime->currentIndex(), -1);
    EXPECT_EQ(options.model().values().PlayTime, -1);
}

// Unchecking the sound box disables the file field and the play and choose buttons. Checking it
// again enables the field and the choose button. Moving the slider to 7 puts 7 in the group's
// padded title and sets PlaySpeed to 7.
TEST(QtOptionsDialog, SoundBoxEnablesItsControlsAndTheSliderNamesItsPosition) {
    OptionsDialog options(Settings{}, nullptr);
    options.playSound->setChecked(false);
    for (QWidget* w : {static_cast<QWidget*>(options.soundFile), static_cast<QWidget*>(options.playButton),
                       static_cast<QWidget*>(options.chooseButton)})
        EXPECT_FALSE(w->isEnabled());
    options.playSound->setChecked(true);
    EXPECT_TRUE(options.soundFile->isEnabled());
    EXPECT_TRUE(options.chooseButton->isEnabled());

    options.speed->setValue(7);
    EXPECT_EQ(options.speedGroup->title().toStdString(), "Play Speed        7  ");
    EXPECT_EQ(options.model().values().PlaySpeed, 7);
}

// Default puts every control back to its default value, but result() stays 0: the dialog has not
// been accepted, so nothing is written.
TEST(QtOptionsDialog, DefaultRestoresEveryControlWithoutWriting) {
    Settings s;
    s.AlwaysOnTop = false;
    s.MinimizeToTray = true;
    s.PlaySpeed = 9;
    s.SoundFile = "other.wav";
    s.PlaySoundOnStart2 = true;
    OptionsDialog options(s, nullptr);
    options.defaultButton->click();
    EXPECT_TRUE(options.alwaysOnTop->isChecked());
    EXPECT_FALSE(options.minimizeToTray->isChecked());
    EXPECT_FALSE(options.playSound->isChecked());
    EXPECT_EQ(options.soundFile->text().toStdString(), "Korvath.wav");
    EXPECT_EQ(options.speed->value(), 2);
    EXPECT_EQ(options.result(), 0);  // still open: nothing written
}

// The bug-report form: asked for twice it is one window, told to the program once
// shown (which names its window class), and it saves the words with the reading.
TEST(QtBugReport, OneFormThatSavesTheWordsWithTheReading) {
    // The form is asked for twice. The shown callback runs each time with a nonzero handle, so
    // shown reaches 2. Counting the visible top-level widgets with the form's title shows there is
    // still only one form.
    QtShell shell{QIcon()};
    int shown = 0;
    shell.setBugReportShown([&](platform::WindowHandle w) { shown += w != 0; });
    shell.setReadingSource([] { return LastReading{Picture(), "{\"gameType\": 8}"}; });
    shell.openBugReportForm("hlpmenu", "");
    shell.openBugReportForm("hlpmenu", "");
    ASSERT_NE(shell.bugReportForm(), nullptr);
    EXPECT_TRUE(shell.bugReportForm()->isVisible());
    EXPECT_EQ(shell.bugReportForm()->windowTitle(), "Send Bug Report");
    EXPECT_EQ(shown, 2);
    int forms = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) forms += w->isVisible() && w->windowTitle() == "Send Bug Report";
    EXPECT_EQ(forms, 1);

    // saveTo writes the UTF-8 words together with the reading's JSON into base plus ".txt". The
    // files are removed afterwards under all three extensions.
    shell.bugReportForm()->words()->setPlainText(QString::fromUtf8("It typed 12 \u2014 twice"));
    const std::string base = QDir::temp().filePath("zandrel-qt-form-test").toStdString();
    std::string error;
    ASSERT_TRUE(shell.bugReportForm()->saveTo(base, error)) << error;
    QFile text(QString::fromStdString(base + ".txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QByteArray bytes = text.readAll();
    EXPECT_TRUE(bytes.contains("It typed 12 \xE2\x80\x94 twice"));
    EXPECT_TRUE(bytes.contains("{\"gameType\": 8}"));
    for (const char* ext : {".txt", ".json", ".bmp"}) QFile::remove(QString::fromStdString(base + ext));
    shell.bugReportForm()->close();
    EXPECT_FALSE(shell.bugReportForm()->isVisible());
}

// The shell opens what the program's rule allows and refuses the rest before the
// desktop sees it (the allowed ones are not opened here: no desktop runs the test).
TEST(QtShellRule, RefusesWhatIsNeitherTheGameSiteNorTheInstalledPage) {
    // Each listed target is refused, and so is the allowed site when the verb is anything but
    // "open".
    QtShell shell{QIcon()};
    shell.setLocalPage("file:///usr/share/zandrel/instructions.html");
    for (const char* target : {"http://www.pogo.com/", "file:///etc/passwd", "/usr/bin/xterm", "mailto:a@example.org",
                               "https://evil.example:8080/", "https://www.pogo.com/a b"})
        EXPECT_FALSE(shell.openDocument("open", target)) << target;
    EXPECT_FALSE(shell.openDocument("edit", "https://www.pogo.com/")) << "only the verb open";
}

// A click on either blue line ends the about box with that line; OK ends it with none.
TEST(QtAboutDialog, ALineClickedEndsTheBoxWithIt) {
    // Each case presses the left button at the centre of an area on a fresh box. A press on the
    // website or contact line ends the box with that link and hides it. A press elsewhere leaves
    // it open with no link.
    const struct {
        QRect area;
        AboutLink link;
    } cases[] = {{AboutDialog::websiteArea(), AboutLink::Website},
                 {AboutDialog::contactArea(), AboutLink::Contact},
                 {QRect(2, 2, 4, 4), AboutLink::None}};
    for (const auto& c : cases) {
        AboutDialog about(nullptr, "help@example.org");
        about.show();
        const QPointF at = c.area.center();
        QMouseEvent press(QEvent::MouseButtonPress, at, about.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&about, &press);
        EXPECT_EQ(AboutDialog::linkOf(about.result()), c.link) << int(c.link);
        EXPECT_EQ(about.isVisible(), c.link == AboutLink::None);
    }
    AboutDialog about(nullptr, "");
    about.show();
    // Clicks each push button in the box; afterwards the box is hidden and ends with no link.
    for (QPushButton* ok : about.findChildren<QPushButton*>()) ok->click();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(AboutDialog::linkOf(about.result()), AboutLink::None);
}

// Each case draws into a white 100x40 picture. Every pixel that is not white must lie within the
// box, with the right and bottom edges included.
TEST(QtTextPainter, DrawsInkInsideTheBoxOnly) {
    const struct {
        const char* name;
        Rect box;
    } cases[] = {
        {"inside", Rect{10, 10, 90, 30}},
        {"over the right and bottom edges", Rect{60, 30, 140, 60}},
        {"over the left and top edges", Rect{-20, -5, 40, 15}},
        {"outside", Rect{200, 200, 260, 230}},
    };
    for (const auto& c : cases) {
        Picture p = Picture::create(100, 40, 32);
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 100; ++x) p.setPixel(x, y, Rgb(255, 255, 255));
        QtTextPainter().drawLine(p, c.box, "Games: 12", SlotFont, Rgb(0, 0, 0));
        int inked = 0;
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 100; ++x) {
                if (p.pixel(x, y) == Rgb(255, 255, 255)) continue;
                ++inked;
                EXPECT_TRUE(x >= c.box.left && x <= c.box.right && y >= c.box.top && y <= c.box.bottom)
                    << c.name << " at " << x << "," << y;
            }
        // Only a box that overlaps the picture must show ink (more than 20 pixels). The outside
        // box at 200,200 skips this check, and the containment check above then allows no ink at
        // all.
        if (c.box.left < 100 && c.box.top < 40) {
            EXPECT_GT(inked, 20) << c.name;
        }
    }
}

}  // namespace
}  // namespace zandrel

int main(int argc, char** argv) {
    // No display needed: Qt's offscreen platform draws into memory.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt reads QT_QPA_PLATFORM when the application is built, so the setenv must come first. This
    // one application serves every Qt test in the binary.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
