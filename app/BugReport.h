// A player's bug report: their words and what Zandrel last saw of the game, the
// window capture and its reading. The report is saved as files on the player's disk
// or handed to their mail program; nothing goes over a network from Zandrel.
#pragma once

#include <functional>
#include <string>
#include <vector>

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

// "Save report...": writes <base>.txt (the words, where they were asked for and the
// reading), <base>.json (the reading) and <base>.bmp (the capture, when there is one),
// each readable by the player alone and each replaced whole (a file or link already of
// that name is replaced, never written through). False with a message naming the file
// that could not be written. `written` gets the files written, in that order.
bool SaveBugReport(const BugReportContents& report, const std::string& base, std::string& error,
                   std::vector<std::string>* written = nullptr);

// The report's files for "Send by mail".
struct MailedReport {
    std::string folder;               // the new private folder; empty when none could be made
    std::vector<std::string> files;   // the files written there
    std::string error;                // empty when every file was written
};

// "Send by mail": the report's files in a new folder of the player's alone (mode 0700,
// a name nobody can guess) in their temporary folder, each made as a new file that only
// they may read: nothing that stands there is ever opened, followed or overwritten.
MailedReport SaveBugReportForMail(const BugReportContents& report);

// The files as a list for a sentence: "a", "a and b", "a, b and c".
std::string ListedFiles(const std::vector<std::string>& files);

// What the form asks the player to write, by where it was asked for: a feature
// request asks for the feature, anything else for what happened.
std::string BugReportPrompt(const std::string& source);

// What the form says when no mail program took the report: where its files lie and,
// when there is a support mailbox, where to send them.
std::string UnmailedReportMessage(const std::vector<std::string>& files, const std::string& mailbox);

// A mailto: address to the given mailbox (none when it is empty: the mail program asks) with the report's subject and a body of the
// player's words (cut to what mail programs take in an address) and the files to attach
// (only those that were written).
std::string BugReportMailAddress(const std::string& mailbox, const std::string& words,
                                 const std::vector<std::string>& files);

}  // namespace zandrel
