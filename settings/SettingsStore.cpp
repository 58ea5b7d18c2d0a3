/*
 * Loading reads each setting with its own call, falling back to its default, and then repairs
 * values the program cannot use. Saving edits all eight keys in one IniText and replaces the file
 * once. Each key keeps its trailing colon as part of the name.
 */
#include "settings/SettingsStore.h"

#include <string>

#include "settings/AddressRules.h"
#include "settings/AtomicFile.h"
#include "settings/IniText.h"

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
    const Settings defaults;
    s.GameHost = config.readString("LINKS", "GameHost:", defaults.GameHost);
    s.SupportMail = config.readString("LINKS", "SupportMail:", defaults.SupportMail);
    // This check runs after reading: 0 or 11 become 2, and a blank value has already given 2
    // through the default.
    if (s.PlaySpeed < 1 || s.PlaySpeed > 10) s.PlaySpeed = 2;
    // Any PlayTime below 6, -1 included, turns AlwaysPlayAgain on. So "AlwaysPlayAgain:=0" with
    // "PlayTime:=3" loads as true.
    if (s.PlayTime < PlayTimeNeverStop && !s.AlwaysPlayAgain) s.AlwaysPlayAgain = true;
    if (!IsHostName(s.GameHost)) s.GameHost = defaults.GameHost;
    // An empty SupportMail is kept without a check, since empty means the mail program asks.
    if (!s.SupportMail.empty() && !IsMailbox(s.SupportMail)) s.SupportMail = defaults.SupportMail;
    return s;
}

Settings LoadSettings() { return LoadSettings(SettingsFile()); }

bool SaveSettings(const Settings& values, SettingsFile& config) {
    // All eight edited into one text and written with one replacement, handed to the
    // disk before it takes the file's name: a crash leaves the old record or the new
    // one, never some keys of each.
    CappedRead read = ReadFileCapped(config.path(), SettingsFileCap);
    if (read.status != CappedRead::Status::Read && read.status != CappedRead::Status::Missing) return false;
    IniText ini(std::move(read.bytes));
    // Every setValue still runs after one fails, but a single false skips the replacement, so the
    // file keeps all eight old values.
    bool all = true;
    all &= ini.setValue("SPEED", "PlaySpeed:", std::to_string(values.PlaySpeed));
    all &= ini.setValue("GENERAL", "AlwaysHint:", values.AlwaysHint ? "1" : "0");
    all &= ini.setValue("GENERAL", "MinimizeToTray:", values.MinimizeToTray ? "1" : "0");
    all &= ini.setValue("GENERAL", "AlwaysOnTop:", values.AlwaysOnTop ? "1" : "0");
    all &= ini.setValue("AUTO-PLAY", "AlwaysPlayAgain:", values.AlwaysPlayAgain ? "1" : "0");
    all &= ini.setValue("AUTO-PLAY", "PlayTime:", std::to_string(values.PlayTime));
    all &= ini.setValue("SOUND", "PlaySoundOnStart2:", values.PlaySoundOnStart2 ? "1" : "0");
    all &= ini.setValue("SOUND", "SoundFile:", values.SoundFile);
    return all && ReplaceFileContent(config.path(), ini.bytes());
}

bool SaveSettings(const Settings& values) {
    SettingsFile config;
    return SaveSettings(values, config);
}

}  // namespace zandrel
