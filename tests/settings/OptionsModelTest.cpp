/*
 * Checks the options dialog's model. OptionsModel is built from a Settings value and shows the
 * state of each dialog control through controls(). User actions go through setters such as
 * moveSpeed, choosePlayTime and setAlwaysPlayAgain. values() turns the controls back into
 * Settings, and ok() writes them through a SettingsFile. The tests follow the rules that tie
 * controls together: the slider and its caption, the sound controls that track the start-up sound
 * box, and the play-time list tied to the play-again box. They also check that restoreDefaults
 * leaves the file alone, and that soundToPlay resolves the sound name.
 */
#include "settings/OptionsModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SettingsTestFiles.h"
#include "platform/FileOpen.h"
#include "settings/SettingsStore.h"
#include "support/TempDir.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

// Seven of the eight values differ from the defaults, so reading them back tells a copied value
// from a default one. AlwaysPlayAgain keeps its default, ticked, so the play-time list starts
// enabled.
Settings Customised() {
    Settings s;
    s.PlaySpeed = 7;
    s.AlwaysHint = false;
    s.MinimizeToTray = true;
    s.AlwaysOnTop = false;
    s.AlwaysPlayAgain = true;
    s.PlayTime = 1;  // "2 hour"
    s.PlaySoundOnStart2 = true;
    s.SoundFile = "C:\\Sounds\\bell.wav";
    return s;
}

// The position follows a fixed label with eight blanks and is followed by two blanks. A two-digit
// position is not padded, so the caption for 10 is one character longer than the one for 1.
TEST(SpeedCaption, HasEightSpacesBeforeThePositionAndTwoAfter) {
    EXPECT_EQ(SpeedCaption(1), "Play Speed        1  ");
    EXPECT_EQ(SpeedCaption(10), "Play Speed        10  ");
}

// Each control mirrors one value. The derived states follow the values: the sound controls are
// enabled because PlaySoundOnStart2 is set, and the list is enabled because AlwaysPlayAgain is
// set. values() returns the Settings unchanged.
TEST(OptionsModel, OpensOnACopyOfTheSettings) {
    const OptionsModel model(Customised());
    const OptionControls& c = model.controls();
    EXPECT_FALSE(c.alwaysHint);
    EXPECT_TRUE(c.minimizeToTray);
    EXPECT_FALSE(c.alwaysOnTop);
    EXPECT_TRUE(c.alwaysPlayAgain);
    EXPECT_EQ(c.playTimeSelection, 1);
    EXPECT_TRUE(c.playSoundOnStart);
    EXPECT_EQ(c.soundFile, "C:\\Sounds\\bell.wav");
    EXPECT_EQ(c.speed, 7);
    EXPECT_EQ(c.speedCaption, "Play Speed        7  ");
    EXPECT_TRUE(c.soundControlsEnabled);
    EXPECT_TRUE(c.playTimeListEnabled);
    EXPECT_EQ(model.values(), Customised());

    // With the defaults the start-up sound is off, so its controls open disabled, and the list
    // selects item 6, "Never Stop".
    const OptionsModel defaults{Settings{}};
    EXPECT_FALSE(defaults.controls().soundControlsEnabled);
    EXPECT_EQ(defaults.controls().playTimeSelection, 6);
    EXPECT_EQ(defaults.values(), Settings{});
}

// The slider holds 1 through 10, both when the dialog opens and when the slider is moved. The
// caption and values() follow the clamped position, not the one requested.
TEST(OptionsModel, TheSliderStaysWithinItsRange) {
    Settings s;
    s.PlaySpeed = 0;
    OptionsModel model(s);
    // 0 opens at the nearest end, 1, whereas LoadSettings would replace it with the default 2.
    EXPECT_EQ(model.controls().speed, 1);
    // 11 is past the top and stops at 10.
    model.moveSpeed(11);
    EXPECT_EQ(model.controls().speed, 10);
    EXPECT_EQ(model.controls().speedCaption, "Play Speed        10  ");
    model.moveSpeed(4);
    EXPECT_EQ(model.controls().speedCaption, "Play Speed        4  ");
    EXPECT_EQ(model.values().PlaySpeed, 4);
}

// Unticking the start-up sound only disables the sound controls and keeps the file name, so
// ticking the box again shows it as it was.
TEST(OptionsModel, SoundControlsFollowPlaySoundOnStartup) {
    OptionsModel model{Settings{}};
    model.setPlaySoundOnStart(true);
    EXPECT_TRUE(model.controls().soundControlsEnabled);
    model.setPlaySoundOnStart(false);
    EXPECT_FALSE(model.controls().soundControlsEnabled);
    EXPECT_EQ(model.controls().soundFile, "Korvath.wav");  // the text stays
}

// Going from ticked to unticked moves the selection to "Never Stop" and disables the list. Ticking
// again enables the list but keeps "Never Stop" rather than going back to "2 hour".
TEST(OptionsModel, UntickingPlayAgainSelectsNeverStopAndTickingKeepsIt) {
    OptionsModel model(Customised());  // "2 hour"
    model.setAlwaysPlayAgain(false);
    EXPECT_EQ(model.controls().playTimeSelection, PlayTimeNeverStop);
    EXPECT_FALSE(model.controls().playTimeListEnabled);
    model.setAlwaysPlayAgain(true);
    EXPECT_EQ(model.controls().playTimeSelection, PlayTimeNeverStop);
    EXPECT_TRUE(model.controls().playTimeListEnabled);

    // Only a change from ticked to unticked selects "Never Stop".
    Settings off;
    off.AlwaysPlayAgain = false;
    off.PlayTime = 9;
    // Play time 9 is no list item, so the dialog opens with NoPlayTimeSelected. Unticking a box
    // that is already unticked is no change, so the selection stays at nothing.
    OptionsModel unticked(off);
    EXPECT_FALSE(unticked.controls().playTimeListEnabled);
    unticked.setAlwaysPlayAgain(false);
    EXPECT_EQ(unticked.controls().playTimeSelection, NoPlayTimeSelected);
}

// Picking any list item, "Never Stop" among them, ticks play-again and enables the list.
TEST(OptionsModel, ChoosingAPlayTimeTicksPlayAgain) {
    for (int32_t item : {2, PlayTimeNeverStop}) {  // "4 hour", and "Never Stop" too
        Settings off;
        off.AlwaysPlayAgain = false;
        OptionsModel model(off);
        model.choosePlayTime(item);
        EXPECT_EQ(model.controls().playTimeSelection, item);
        EXPECT_TRUE(model.controls().alwaysPlayAgain) << PlayTimeItems[item];
        EXPECT_TRUE(model.controls().playTimeListEnabled);
    }
    // After play-again is unticked, the selection is "Never Stop". The values -1 and 7 lie just
    // outside the list, so choosing them changes neither the selection nor the box.
    OptionsModel model(Customised());
    model.setAlwaysPlayAgain(false);
    for (int32_t outside : {-1, 7}) {
        model.choosePlayTime(outside);
        EXPECT_FALSE(model.controls().alwaysPlayAgain);
        EXPECT_EQ(model.controls().playTimeSelection, PlayTimeNeverStop);
    }
}

// restoreDefaults resets every control, including the enabled states and the caption, over both
// the loaded values and the moved slider. It acts only on the model, so while ok() is not called
// the file keeps its bytes and still loads as Customised().
TEST(OptionsModel, DefaultRestoresEveryControlAndWritesNothing) {
    testing::TempDir temp;
    SettingsFile config(temp.path() / "Korvath.ini");
    // Saving first gives the file known non-default content, so any unwanted write would show as a
    // change in its bytes.
    ASSERT_TRUE(SaveSettings(Customised(), config));
    const std::string before = testing::ReadBytes(config.path());

    OptionsModel model(LoadSettings(config));
    model.moveSpeed(9);
    model.restoreDefaults();
    OptionControls defaults;
    defaults.alwaysOnTop = true;
    defaults.alwaysHint = true;
    defaults.minimizeToTray = false;
    defaults.alwaysPlayAgain = true;
    defaults.playTimeSelection = 6;  // "Never Stop"
    defaults.playSoundOnStart = false;
    defaults.soundFile = "Korvath.wav";
    defaults.speed = 2;
    defaults.soundControlsEnabled = false;
    defaults.playTimeListEnabled = true;
    defaults.speedCaption = "Play Speed        2  ";
    EXPECT_EQ(model.controls(), defaults);
    // Cancel: the model goes without OK.
    EXPECT_EQ(testing::ReadBytes(config.path()), before);
    EXPECT_EQ(LoadSettings(config), Customised());
}

// ok() writes the eight values shown by the controls and returns whether the write succeeded.
TEST(OptionsModel, OkWritesTheEightControls) {
    testing::TempDir temp;
    SettingsFile config(temp.path() / "Korvath.ini");
    OptionsModel model{Settings{}};
    model.setAlwaysOnTop(false);
    model.setAlwaysHint(false);
    model.setMinimizeToTray(true);
    // Choosing item 0 keeps play-again ticked, so the expected Settings leaves AlwaysPlayAgain at
    // its default.
    model.choosePlayTime(0);
    model.setPlaySoundOnStart(true);
    model.setSoundFile("ding.wav");
    model.moveSpeed(5);
    ASSERT_TRUE(model.ok(config));

    Settings expected;
    expected.AlwaysOnTop = false;
    expected.AlwaysHint = false;
    expected.MinimizeToTray = true;
    expected.PlayTime = 0;
    expected.PlaySoundOnStart2 = true;
    expected.SoundFile = "ding.wav";
    expected.PlaySpeed = 5;
    EXPECT_EQ(LoadSettings(config), expected);

    // This path lies below the settings file itself, a regular file, so nothing can be created
    // there and ok() returns false.
    SettingsFile nowhere(temp.path() / "Korvath.ini" / "Korvath.ini");
    EXPECT_FALSE(model.ok(nowhere));
}

// The model was built with 9, but since the list selects nothing, ok() writes the selection as -1.
TEST(OptionsModel, APlayTimeOutsideTheListSelectsNothingAndOkWritesMinusOne) {
    testing::TempDir temp;
    SettingsFile config(temp.path() / "Korvath.ini");
    Settings s;
    s.PlayTime = 9;
    s.AlwaysPlayAgain = false;
    OptionsModel model(s);
    EXPECT_EQ(model.controls().playTimeSelection, NoPlayTimeSelected);
    ASSERT_TRUE(model.ok(config));
    // The fallback given to readInt is 6, so reading -1 shows that the key was written.
    EXPECT_EQ(config.readInt("AUTO-PLAY", "PlayTime:", 6), -1);

    // On load, -1 counts as a play-time limit and ticks AlwaysPlayAgain, although the dialog had
    // it unticked.
    const Settings loaded = LoadSettings(config);
    EXPECT_EQ(loaded.PlayTime, -1);
    EXPECT_TRUE(loaded.AlwaysPlayAgain);
}

// With the executable path set inside the temporary folder, the default relative name resolves to
// a path beside it. An empty sound name gives an empty string, so nothing is played.
TEST(OptionsModel, ThePlayButtonPlaysTheResolvedFileOrNothing) {
    testing::TempDir temp;
    testing::ExecutablePathGuard executable(temp.path() / "zandrel.exe");
    OptionsModel model{Settings{}};
    EXPECT_EQ(model.soundToPlay(), platform::Utf8String(temp.path() / "Korvath.wav"));
    model.setSoundFile("");
    EXPECT_EQ(model.soundToPlay(), "");
}

}  // namespace
}  // namespace zandrel
