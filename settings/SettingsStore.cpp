#include "settings/SettingsStore.h"

namespace zandrel {

Settings LoadSettings(const SettingsFile& config) {
    Settings s;
    s.PlaySpeed = config.readInt("SPEED", "PlaySpeed:", 2);
    s.AlwaysHint = config.readInt("GENERAL", "AlwaysHint:", 1) != 0;
    s.MinimizeToTray = config.readInt("GENERAL", "MinimizeToTray:", 0) != 0;
    s.AlwaysOnTop = config.readInt("GENERAL", "AlwaysOnTop:", 1) != 0;
    s.AlwaysPlayAgain = config.readInt("AUTO-PLAY", "AlwaysPlayAgain:", 1) != 0;
    s.PlayTime = config.readInt("AUTO-PLAY", "PlayTime:", PlayTimeNeverStop);
    s.PlaySoundOnStart2 = config.readInt("SOUND", "PlaySoundOnStart2:", 0) != 0;
    s.SoundFile = config.readString("SOUND", "SoundFile:", "Korvath.wav");
    if (s.PlaySpeed < 1 || s.PlaySpeed > 10) s.PlaySpeed = 2;
    if (s.PlayTime < PlayTimeNeverStop && !s.AlwaysPlayAgain) s.AlwaysPlayAgain = true;
    return s;
}

Settings LoadSettings() { return LoadSettings(SettingsFile()); }

bool SaveSettings(const Settings& values, SettingsFile& config) {
    bool all = true;
    all &= config.writeInt("SPEED", "PlaySpeed:", values.PlaySpeed);
    all &= config.writeInt("GENERAL", "AlwaysHint:", values.AlwaysHint ? 1 : 0);
    all &= config.writeInt("GENERAL", "MinimizeToTray:", values.MinimizeToTray ? 1 : 0);
    all &= config.writeInt("GENERAL", "AlwaysOnTop:", values.AlwaysOnTop ? 1 : 0);
    all &= config.writeInt("AUTO-PLAY", "AlwaysPlayAgain:", values.AlwaysPlayAgain ? 1 : 0);
    all &= config.writeInt("AUTO-PLAY", "PlayTime:", values.PlayTime);
    all &= config.writeInt("SOUND", "PlaySoundOnStart2:", values.PlaySoundOnStart2 ? 1 : 0);
    all &= config.writeString("SOUND", "SoundFile:", values.SoundFile);
    return all;
}

bool SaveSettings(const Settings& values) {
    SettingsFile config;
    return SaveSettings(values, config);
}

}  // namespace zandrel
