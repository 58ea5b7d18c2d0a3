/*
 * Keeps the dialog's state in one OptionControls record. show fills it from a Settings record, the
 * event operations change single controls, and applyEnablingRules recomputes the enabled flags.
 * values() turns the controls back into Settings, and ok passes them to SaveSettings, so nothing
 * reaches the file before OK.
 */
#include "settings/OptionsModel.h"

#include <algorithm>
#include <cstdio>

#include "settings/SettingsStore.h"
#include "settings/SoundPath.h"

namespace zandrel {

std::string SpeedCaption(int32_t position) {
    // 48 bytes is enough: the 18-character prefix, at most 11 characters for any int, two spaces
    // and the NUL make 32.
    char caption[48];
    std::snprintf(caption, sizeof caption, "Play Speed        %d  ", static_cast<int>(position));
    return caption;
}

OptionsModel::OptionsModel(const Settings& current) { show(current); }

void OptionsModel::show(const Settings& values) {
    controls_.alwaysOnTop = values.AlwaysOnTop;
    controls_.alwaysHint = values.AlwaysHint;
    controls_.minimizeToTray = values.MinimizeToTray;
    controls_.alwaysPlayAgain = values.AlwaysPlayAgain;
    // A PlayTime of 7 or -1 selects no item, and values() then gives back -1.
    controls_.playTimeSelection =
        (values.PlayTime >= 0 && values.PlayTime < PlayTimeItemCount) ? values.PlayTime : NoPlayTimeSelected;
    controls_.playSoundOnStart = values.PlaySoundOnStart2;
    controls_.soundFile = values.SoundFile;
    moveSpeed(values.PlaySpeed);
    applyEnablingRules();
}

void OptionsModel::moveSpeed(int32_t position) {
    controls_.speed = std::clamp(position, SpeedSliderMin, SpeedSliderMax);
    controls_.speedCaption = SpeedCaption(controls_.speed);
}

void OptionsModel::setPlaySoundOnStart(bool ticked) {
    controls_.playSoundOnStart = ticked;
    applyEnablingRules();
}

void OptionsModel::setAlwaysPlayAgain(bool ticked) {
    // Only a change from ticked to unticked selects Never Stop (6). Unticking a box that is
    // already unticked keeps the current selection.
    if (controls_.alwaysPlayAgain && !ticked) controls_.playTimeSelection = PlayTimeNeverStop;
    controls_.alwaysPlayAgain = ticked;
    applyEnablingRules();
}

void OptionsModel::choosePlayTime(int32_t index) {
    if (index < 0 || index >= PlayTimeItemCount) return;
    controls_.playTimeSelection = index;
    // Any item, Never Stop included, ticks the box, which keeps the list enabled.
    controls_.alwaysPlayAgain = true;
    applyEnablingRules();
}

// The dialog's defaults are the settings' own: "Never Stop", slider 2, "Korvath.wav".
void OptionsModel::restoreDefaults() { show(Settings{}); }

std::string OptionsModel::soundToPlay() const {
    return controls_.soundFile.empty() ? std::string() : ResolveSoundPath(controls_.soundFile);
}

Settings OptionsModel::values() const {
    Settings s;
    s.PlaySpeed = controls_.speed;
    s.AlwaysHint = controls_.alwaysHint;
    s.MinimizeToTray = controls_.minimizeToTray;
    s.AlwaysOnTop = controls_.alwaysOnTop;
    s.AlwaysPlayAgain = controls_.alwaysPlayAgain;
    s.PlayTime = controls_.playTimeSelection;
    s.PlaySoundOnStart2 = controls_.playSoundOnStart;
    s.SoundFile = controls_.soundFile;
    return s;
}

bool OptionsModel::ok(SettingsFile& config) const { return SaveSettings(values(), config); }

void OptionsModel::applyEnablingRules() {
    // Both flags follow from the two boxes alone, so each operation that changes either box calls
    // this afterwards.
    controls_.soundControlsEnabled = controls_.playSoundOnStart;
    controls_.playTimeListEnabled = controls_.alwaysPlayAgain;
}

}  // namespace zandrel
