/*
 * Builds a player's bug report and writes it out, either beside a base path the player chose or
 * into a fresh private temporary folder for mailing, and makes the texts and mailto: address the
 * report form shows. LastReadingOf and LastCaptureReport gather the capture and its JSON reading.
 * SaveBugReport and SaveBugReportForMail both go through WriteReport, which writes the .txt, the
 * .json and, with a capture, the .bmp in that order through WriteReportFile, stopping at the first
 * failure. The Making value decides whether an existing file is replaced or only a new file may be
 * created.
 */
#include "app/BugReport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "app/AboutText.h"
#include "app/JsonString.h"
#include "app/PercentEncoding.h"
#include "app/ProgramSupport.h"
#include "imaging/BmpFile.h"
#include "platform/FileCreate.h"
#include "platform/FileOpen.h"
#include "platform/FileReplacement.h"
#include "platform/PrivateFolder.h"

namespace zandrel {

namespace {

// Mail programs refuse over-long mailto: addresses; the words are cut well below
// what the common ones take.
constexpr size_t MaxMailWords = 1500;

// How a report's file is made: replacing whatever has its name (a place the player
// chose and agreed to overwrite), or only as a new file (a folder just made).
enum class Making { Replace, New };

// One file of the report, readable by the player alone; false with a message.
bool WriteReportFile(const std::string& path, Making making, const std::function<bool(std::FILE*)>& write,
                     std::string& error) {
    // The message is set before anything is tried, so every early false return already carries it;
    // it is cleared only on success.
    const std::filesystem::path file = platform::Utf8Path(path);
    error = path + ": cannot be written";
    if (making == Making::Replace) {
        platform::FileReplacement replacement(file, platform::FileAccess::OwnerOnly);
        // The content goes to the replacement's stream and is put in place only by commit(); a
        // missing stream, a failed write or a failed commit all return the generic message.
        if (!replacement.stream() || !write(replacement.stream()) || !replacement.commit()) return false;
        error.clear();
        return true;
    }
    platform::CreatedFile created = platform::CreateNewFile(file, platform::FileAccess::OwnerOnly);
    if (!created.stream) {
        error = path + ": cannot be written (" + created.error + ")";
        return false;
    }
    // Flushing to disk and closing count as part of the write, so a file that cannot be flushed or
    // closed is treated as not written.
    const bool done = write(created.stream.get()) && platform::FlushToDisk(created.stream.get()) &&
                      platform::CloseWritten(std::move(created.stream));
    if (!done) {
        // A partly written new file is removed so the folder holds only complete files; a failed
        // removal is ignored through the error code.
        std::error_code ec;
        std::filesystem::remove(file, ec);
        return false;
    }
    error.clear();
    return true;
}

// Wraps a string as a file writer; empty text writes nothing and counts as written.
std::function<bool(std::FILE*)> Text(std::string text) {
    return [text = std::move(text)](std::FILE* out) {
        return text.empty() || std::fwrite(text.data(), 1, text.size(), out) == text.size();
    };
}

// Each file is added to `written` only after it succeeds, so after a failure `written` lists
// exactly the files on disk and `error` names the one that failed.
bool WriteReport(const BugReportContents& report, const std::string& base, Making making, std::string& error,
                 std::vector<std::string>& written) {
    std::ostringstream text;
    text << AboutProductLine << " - bug report (" << report.source << ")\n\n"
         << report.words << "\n\nWhat Zandrel last read:\n" << report.reading << "\n";
    if (!WriteReportFile(base + ".txt", making, Text(text.str()), error)) return false;
    written.push_back(base + ".txt");
    // The .json file holds the reading alone, with a trailing newline.
    if (!WriteReportFile(base + ".json", making, Text(report.reading + "\n"), error)) return false;
    written.push_back(base + ".json");
    if (report.capture) {
        const auto picture = [&](std::FILE* out) { return WriteBitmap(report.capture, out); };
        if (!WriteReportFile(base + ".bmp", making, picture, error)) return false;
        written.push_back(base + ".bmp");
    }
    return true;
}

}  // namespace

BugReportContents LastCaptureReport(const std::string& source, const std::function<LastReading()>& last) {
    BugReportContents report;
    report.source = source;
    // Without a callback the report gets an empty Picture, so no .bmp is written, and "{}", so the
    // .json is still a JSON object.
    LastReading reading = last ? last() : LastReading{Picture(), "{}"};
    report.capture = std::move(reading.capture);
    report.reading = std::move(reading.json);
    return report;
}

LastReading LastReadingOf(const LiveGame& game) {
    const RoundData& round = game.round;
    const Point origin = game.screen.locator().origin();
    std::ostringstream out;
    // Numbers are streamed as they are and text fields go through JsonString; clicks (3,4) and
    // (5,6) give "clickList": [[3, 4], [5, 6]].
    out << "{\"gameType\": " << CodeOf(game.currentScreen()) << ", \"origin\": [" << origin.x << ", " << origin.y
        << "], \"gameWindowFound\": " << (game.hasWindow() ? "true" : "false")
        << ", \"scanStep\": " << game.screen.locator().scanStep() << ", \"roundChecksum\": " << round.roundChecksum
        << ", \"clickList\": [";
    for (size_t i = 0; i < round.clickList.size(); ++i)
        out << (i ? ", " : "") << "[" << round.clickList[i].x << ", " << round.clickList[i].y << "]";
    out << "], \"scalesItems\": " << round.scalesItems.size() << ", \"noAnswer\": " << JsonString(round.noAnswer)
        << ", \"unknownGlyphText\": " << JsonString(round.unknownGlyphText) << "}";
    // Without a latest locate result the capture is an empty Picture.
    return LastReading{game.latest() ? game.latest()->frame.pixels().clone() : Picture(), out.str()};
}

bool SaveBugReport(const BugReportContents& report, const std::string& base, std::string& error,
                   std::vector<std::string>* written) {
    std::vector<std::string> files;
    // The files are collected even when saving fails, and handed over only when the caller asked
    // for them.
    const bool saved = WriteReport(report, base, Making::Replace, error, files);
    if (written) *written = std::move(files);
    return saved;
}

MailedReport SaveBugReportForMail(const BugReportContents& report) {
    MailedReport mailed;
    const platform::MadeFolder folder = platform::MakePrivateTemporaryFolder("zandrel-bug-report-");
    // With no folder, nothing is written and the folder and file list stay empty.
    if (folder.path.empty()) {
        mailed.error = "The report cannot be saved: " + folder.error;
        return mailed;
    }
    mailed.folder = platform::Utf8String(folder.path);
    // The result is not needed: WriteReportFile leaves the error empty after each success and sets
    // it on failure, so an empty error means every file was written.
    WriteReport(report, platform::Utf8String(folder.path / "report"), Making::New, mailed.error, mailed.files);
    return mailed;
}

std::string ListedFiles(const std::vector<std::string>& files) {
    std::string list;
    // No separator before the first name, " and " before the last, ", " otherwise: {a, b, c} gives
    // "a, b and c", and a single file gives just "a".
    for (size_t i = 0; i < files.size(); ++i) list += (i == 0 ? "" : i + 1 == files.size() ? " and " : ", ") + files[i];
    return list;
}

std::string BugReportPrompt(const std::string& source) {
    if (source == FeatureRequestSource) return "Describe the feature you would like: what Zandrel should do, and when.";
    return "Describe what happened: what the game showed and what Zandrel did.";
}

std::string UnmailedReportMessage(const std::vector<std::string>& files, const std::string& mailbox) {
    std::string message = "No mail program opened. The report was saved as " + ListedFiles(files);
    // Files {r.txt, r.json} with mailbox "help@x" give "... saved as r.txt and r.json; please send
    // it to help@x."
    return message + (mailbox.empty() ? "." : "; please send it to " + mailbox + ".");
}

std::string BugReportMailAddress(const std::string& mailbox, const std::string& words,
                                 const std::vector<std::string>& files) {
    // Cut before a character, not inside one: UTF-8 continuation bytes are 10xxxxxx.
    size_t cut = std::min(words.size(), MaxMailWords);
    while (cut > 0 && cut < words.size() && (static_cast<unsigned char>(words[cut]) & 0xC0) == 0x80) --cut;
    // With 1600 bytes of words where byte 1500 is the second byte of a two-byte character, the cut
    // steps back to 1499 and the whole character is left out.
    std::string body = words.substr(0, cut);
    if (!files.empty()) {
        body += files.size() == 1 ? "\n\nPlease attach the report's file: " : "\n\nPlease attach the report's files: ";
        body += ListedFiles(files);
    }
    // Subject and body are percent-encoded; the mailbox goes in as given.
    return "mailto:" + mailbox + "?subject=" + PercentEncoded(std::string(AboutProductLine) + " bug report") +
           "&body=" + PercentEncoded(body);
}

}  // namespace zandrel
