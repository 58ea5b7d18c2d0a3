// A player's bug report: their words and what Zandrel last saw of the game, the
// window capture and its reading. The report is saved as files on the player's disk
// or handed to their mail program; nothing goes over a network from Zandrel.
#pragma once

#include <functional>
#include <string>

#include "app/LiveGame.h"
#include "platform/Picture.h"

namespace zandrel {

struct BugReportContents {
    std::string source;   // where the player asked for it ("hlpmenu")
    std::string words;    // what the player wrote
    Picture capture;      // the game window as last captured; none before any capture
    std::string reading;  // what was read of it, as JSON
};

// What Zandrel last saw of the game and made of it: the frame of its latest locate
// pass, and as JSON the screen it found (game-type code, origin, window), the round's
// planned clicks and why a round went unanswered.
struct LastReading {
    Picture capture;
    std::string json;
};
LastReading LastReadingOf(const LiveGame& game);

// A report of what the last monitoring pass captured of the game window and read
// there, from the source (no picture and an empty JSON object without a source).
BugReportContents LastCaptureReport(const std::string& source, const std::function<LastReading()>& last);

// Writes <base>.txt (the words, where they were asked for and the reading),
// <base>.json (the reading) and <base>.bmp (the capture, when there is one). False
// with a message naming the file that could not be written.
bool SaveBugReport(const BugReportContents& report, const std::string& base, std::string& error);

// A mailto: address to the given mailbox with the report's subject and a body of the
// player's words (cut to what mail programs take in an address) and where the saved
// files lie, for the player to attach them.
std::string BugReportMailAddress(const std::string& mailbox, const std::string& words, const std::string& base);

}  // namespace zandrel
