// The user's settings as the program holds them in memory: the eight the options
// dialog edits, and the addresses the program opens, which only the file sets. One
// record exists for the program; the play cycle, the main dialog, the hint display and
// the options dialog read it, and only loading the settings file changes it (the play
// cycle may switch AlwaysPlayAgain off in memory when the play-time limit runs out).
#pragma once

#include <cstdint>
#include <string>

namespace zandrel {

struct Settings {
    int32_t PlaySpeed = 2;         // 1 (fastest) to 10; each unit is 301 ms
    bool AlwaysHint = true;        // draw the planned move on every monitoring pass
    bool MinimizeToTray = false;   // minimising hides the dialog behind a notification icon
    bool AlwaysOnTop = true;       // the main dialog stays above other windows
    bool AlwaysPlayAgain = true;   // automatic play presses the results screen's play-again
    int32_t PlayTime = 6;          // 0..5: 1, 2, 4, 8, 16, 24 hours; 6: never stop
    bool PlaySoundOnStart2 = false;
    std::string SoundFile = "Korvath.wav";
    // Where "Rooms" / "Pogo" opens the game page: a host name (settings/AddressRules.h).
    std::string GameHost = "www.pogo.com";
    // The mailbox a bug report is mailed to; empty: the player's mail program asks.
    std::string SupportMail;

    friend bool operator==(const Settings&, const Settings&) = default;
};

// PlayTime that arms no play-time limit ("Never Stop").
constexpr int32_t PlayTimeNeverStop = 6;

}  // namespace zandrel
