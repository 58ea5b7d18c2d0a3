// The settings in the settings file, sections and keys as the file names them:
//
//   [SPEED]      PlaySpeed:=2
//   [GENERAL]    AlwaysHint:=1  MinimizeToTray:=0  AlwaysOnTop:=1
//   [AUTO-PLAY]  AlwaysPlayAgain:=1  PlayTime:=6
//   [SOUND]      PlaySoundOnStart2:=0  SoundFile:=Korvath.wav
//   [LINKS]      GameHost:=www.pogo.com  SupportMail:=
//
// Booleans are written 0 or 1 and read true for anything but 0. The options dialog
// writes the first eight; the two addresses are the player's to write by hand.
#pragma once

#include "settings/SettingsFile.h"
#include "settings/Settings.h"

namespace zandrel {

// The settings the file holds: the default of each missing one, then a PlaySpeed
// outside 1..10 made 2, and AlwaysPlayAgain made true when PlayTime is below 6 (a
// play-time limit needs play-again to run until it ends). PlayTime is kept as read;
// values outside 0..6 arm no limit. GameHost must be a host name and SupportMail empty
// or a mailbox (settings/AddressRules.h); anything else gives the default.
Settings LoadSettings(const SettingsFile& config);
// From the program's settings file.
Settings LoadSettings();

// Writes all eight settings as they are (PlayTime -1 included), the file's other
// sections and keys kept, in one atomic replacement of the file synced to the disk
// (ReplaceFileContent): all eight or none. False, and the file as it was, when any of
// them cannot be written (a sound file name with a line break) or the file cannot be
// replaced. The record in memory changes only through the LoadSettings that follows.
bool SaveSettings(const Settings& values, SettingsFile& config);
// To the program's settings file.
bool SaveSettings(const Settings& values);

}  // namespace zandrel
