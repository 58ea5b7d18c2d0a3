#include "settings/OptionsModel.h"

#include <algorithm>
#include <cstdio>

#include "settings/SettingsStore.h"
#include "settings/SoundPath.h"

namespace zandrel {

std::string SpeedCaption(int32_t position) {
    char caption[48];
    std::snprintf(caption, sizeof caption, "Play Speed        %d  ", static_cast<int>(position));
    return caption;
}

OptionsModel::OptionsModel(const Settings& current) {
    controls_.alwaysOnTop = current.AlwaysOnTop;
    controls_.alwaysHint = current.AlwaysHint;
    controls_.minimizeToTray = current.MinimizeToTray;
    controls_.alwaysPlayAgain = current.AlwaysPlayAgain;
    controls_.playTimeSelection =
        (current.PlayTime >= 0 && current.PlayTime < PlayTimeItemCount) ? current.PlayTime : NoPlayTimeSelected;
    controls_.playSoundOnStart = current.PlaySoundOnStart2;
    controls_.soundFile = current.SoundFile;
    moveSpeed(current.PlaySpeed);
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
    if (controls_.alwaysPlayAgain && !ticked) controls_.playTimeSelection = PlayTimeNeverStop;
    controls_.alwaysPlayAgain = ticked;
    applyEnablingRules();
}

void OptionsModel::choosePlayTime(int32_t index) {
    if (index < 0 || index >= PlayTimeItemCount) return;
    controls_.playTimeSelection = index;
    controls_.alwaysPlayAgain = true;
    applyEnablingRules();
}

void OptionsModel::restoreDefaults() {
    const Settings defaults;
    controls_.alwaysHint = defaults.AlwaysHint;
    controls_.minimizeToTray = defaults.MinimizeToTray;
    controls_.alwaysOnTop = defaults.AlwaysOnTop;
    controls_.alwaysPlayAgain = defaults.AlwaysPlayAgain;
    controls_.playTimeSelection = defaults.PlayTime;
    controls_.playSoundOnStart = defaults.PlaySoundOnStart2;
    controls_.soundFile = defaults.SoundFile;
    moveSpeed(defaults.PlaySpeed);
    applyEnablingRules();
}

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

bool OptionsModel::ok(CConfig& config) const { return SaveSettings(values(), config); }

void OptionsModel::applyEnablingRules() {
    controls_.soundControlsEnabled = controls_.playSoundOnStart;
    controls_.playTimeListEnabled = controls_.alwaysPlayAgain;
}

}  // namespace zandrel
