#include "settings/SettingsStore.h"

namespace zandrel {

Settings LoadSettings(const CConfig& config) {
    Settings s;
    s.PlaySpeed = config.GetInt("SPEED", "PlaySpeed:", 2);
    s.AlwaysHint = config.GetInt("GENERAL", "AlwaysHint:", 1) != 0;
    s.MinimizeToTray = config.GetInt("GENERAL", "MinimizeToTray:", 0) != 0;
    s.AlwaysOnTop = config.GetInt("GENERAL", "AlwaysOnTop:", 1) != 0;
    s.AlwaysPlayAgain = config.GetInt("AUTO-PLAY", "AlwaysPlayAgain:", 1) != 0;
    s.PlayTime = config.GetInt("AUTO-PLAY", "PlayTime:", PlayTimeNeverStop);
    s.PlaySoundOnStart2 = config.GetInt("SOUND", "PlaySoundOnStart2:", 0) != 0;
    s.SoundFile = config.GetString("SOUND", "SoundFile:", "Korvath.wav");
    if (s.PlaySpeed < 1 || s.PlaySpeed > 10) s.PlaySpeed = 2;
    if (s.PlayTime < PlayTimeNeverStop && !s.AlwaysPlayAgain) s.AlwaysPlayAgain = true;
    return s;
}

Settings LoadSettings() { return LoadSettings(CConfig()); }

bool SaveSettings(const Settings& values, CConfig& config) {
    bool all = true;
    all &= config.SetInt("SPEED", "PlaySpeed:", values.PlaySpeed);
    all &= config.SetInt("GENERAL", "AlwaysHint:", values.AlwaysHint ? 1 : 0);
    all &= config.SetInt("GENERAL", "MinimizeToTray:", values.MinimizeToTray ? 1 : 0);
    all &= config.SetInt("GENERAL", "AlwaysOnTop:", values.AlwaysOnTop ? 1 : 0);
    all &= config.SetInt("AUTO-PLAY", "AlwaysPlayAgain:", values.AlwaysPlayAgain ? 1 : 0);
    all &= config.SetInt("AUTO-PLAY", "PlayTime:", values.PlayTime);
    all &= config.SetInt("SOUND", "PlaySoundOnStart2:", values.PlaySoundOnStart2 ? 1 : 0);
    all &= config.SetString("SOUND", "SoundFile:", values.SoundFile);
    return all;
}

bool SaveSettings(const Settings& values) {
    CConfig config;
    return SaveSettings(values, config);
}

}  // namespace zandrel
