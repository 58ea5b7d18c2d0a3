// The options dialog's logic without its window: the controls' values, which controls
// are enabled, the speed caption, and what OK writes.
//
// The dialog keeps its own copy of the settings; the record in memory changes only
// through the LoadSettings that follows OK. Cancel (or closing the window) writes
// nothing: the model is simply dropped. The window calls the event operations below
// as its controls report changes and shows controls() afterwards.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "settings/SettingsFile.h"
#include "settings/Settings.h"

namespace zandrel {

// The play-time list's items, index = PlayTime.
inline constexpr const char* PlayTimeItems[] = {"1 hour", "2 hour", "4 hour", "8 hour", "16 hour", "24 hour", "Never Stop"};
inline constexpr int32_t PlayTimeItemCount = int32_t(std::size(PlayTimeItems));
inline constexpr int32_t NoPlayTimeSelected = -1;

// The speed slider's range, 1 (fast) to 10 (slow), one tick per step.
inline constexpr int32_t SpeedSliderMin = 1;
inline constexpr int32_t SpeedSliderMax = 10;

// The sound file chooser: default extension, initial file name (no filter list, no
// read-only box).
inline constexpr const char* SoundFileExtension = "wav";
inline constexpr const char* SoundFileInitialName = "*.wav";

struct OptionControls {
    bool alwaysOnTop = true;
    bool alwaysHint = true;
    bool minimizeToTray = false;
    bool alwaysPlayAgain = true;
    int32_t playTimeSelection = PlayTimeNeverStop;  // an item index, or NoPlayTimeSelected
    bool playSoundOnStart = false;
    std::string soundFile;
    int32_t speed = 2;  // the slider position

    // "Play sound on startup" enables the sound file box and its two buttons.
    bool soundControlsEnabled = false;
    // "Always play again" enables the play-time list.
    bool playTimeListEnabled = true;
    // The caption of the "Play Speed" group box.
    std::string speedCaption;

    friend bool operator==(const OptionControls&, const OptionControls&) = default;
};

// "Play Speed        %d  ": eight spaces before the position, two after it.
std::string SpeedCaption(int32_t position);

class OptionsModel {
public:
    // The controls as the dialog opens on `current`: PlayTime outside 0..6 selects no
    // item, and the slider, like the track bar, holds PlaySpeed within 1..10.
    explicit OptionsModel(const Settings& current);

    const OptionControls& controls() const { return controls_; }

    // The check boxes that nothing else depends on.
    void setAlwaysOnTop(bool ticked) { controls_.alwaysOnTop = ticked; }
    void setAlwaysHint(bool ticked) { controls_.alwaysHint = ticked; }
    void setMinimizeToTray(bool ticked) { controls_.minimizeToTray = ticked; }

    // The slider moved (a position outside 1..10 stops at the end).
    void moveSpeed(int32_t position);
    // "Play sound on startup" clicked.
    void setPlaySoundOnStart(bool ticked);
    // "Always play again" clicked: unticking it selects "Never Stop".
    void setAlwaysPlayAgain(bool ticked);
    // An item of the play-time list chosen ("Never Stop" included): "Always play
    // again" becomes ticked. An index outside the list changes nothing.
    void choosePlayTime(int32_t index);
    // The sound file box edited, or a file chosen with the file chooser.
    void setSoundFile(std::string_view text) { controls_.soundFile = std::string(text); }

    // "Default": the default of every setting, with the caption and the enabling rules
    // to match. Nothing is written.
    void restoreDefaults();

    // What the play button plays: the box's text resolved against the executable's
    // folder (ResolveSoundPath); empty, and nothing to play, when the box is empty.
    std::string soundToPlay() const;

    // The eight settings the controls hold, as OK writes them: PlayTime is the
    // selected item's index, -1 with no selection.
    Settings values() const;

    // OK: writes values() with one SaveSettings, all eight at once. True when they were
    // written; on false (nothing written) the dialog tells the user that the settings
    // could not be saved. The caller then
    // asks the planner to plan afresh and loads the settings again.
    bool ok(SettingsFile& config) const;

private:
    // Every control from the values, then the caption and the enabling rules.
    void show(const Settings& values);
    void applyEnablingRules();

    OptionControls controls_;
};

}  // namespace zandrel
