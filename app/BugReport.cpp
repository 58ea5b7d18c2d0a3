#include "app/BugReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/AboutText.h"
#include "app/JsonString.h"
#include "imaging/BmpFile.h"

namespace zandrel {

namespace {

// Mail programs refuse over-long mailto: addresses; the words are cut well below
// what the common ones take.
constexpr size_t MaxMailWords = 1500;

bool WriteText(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (out.flush()) return true;
    error = path + ": cannot be written";
    return false;
}

// Unreserved characters stay, everything else (UTF-8 bytes too) is %-escaped.
std::string PercentEncoded(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", unsigned(c));
            out += hex;
        }
    }
    return out;
}

}  // namespace

BugReportContents LastCaptureReport(const std::string& source, const std::function<LastReading()>& last) {
    BugReportContents report;
    report.source = source;
    LastReading reading = last ? last() : LastReading{Picture(), "{}"};
    report.capture = std::move(reading.capture);
    report.reading = std::move(reading.json);
    return report;
}

LastReading LastReadingOf(const LiveGame& game) {
    const RoundData& round = game.round;
    const Point origin = game.screen.locator().origin();
    std::ostringstream out;
    out << "{\"gameType\": " << CodeOf(game.currentScreen()) << ", \"origin\": [" << origin.x << ", " << origin.y
        << "], \"gameWindowFound\": " << (game.hasWindow() ? "true" : "false")
        << ", \"scanStep\": " << game.screen.locator().scanStep() << ", \"roundChecksum\": " << round.roundChecksum
        << ", \"clickList\": [";
    for (size_t i = 0; i < round.clickList.size(); ++i)
        out << (i ? ", " : "") << "[" << round.clickList[i].x << ", " << round.clickList[i].y << "]";
    out << "], \"scalesItems\": " << round.scalesItems.size() << ", \"noAnswer\": " << JsonString(round.noAnswer)
        << ", \"unknownGlyphText\": " << JsonString(round.unknownGlyphText) << "}";
    return LastReading{game.latest() ? game.latest()->frame.pixels().clone() : Picture(), out.str()};
}

bool SaveBugReport(const BugReportContents& report, const std::string& base, std::string& error) {
    std::ostringstream text;
    text << AboutProductLine << " - bug report (" << report.source << ")\n\n"
         << report.words << "\n\nWhat Zandrel last read:\n" << report.reading << "\n";
    if (!WriteText(base + ".txt", text.str(), error)) return false;
    if (!WriteText(base + ".json", report.reading + "\n", error)) return false;
    if (report.capture && !SaveBitmapFile(report.capture, (base + ".bmp").c_str())) {
        error = base + ".bmp: cannot be written";
        return false;
    }
    return true;
}

std::string BugReportMailAddress(const std::string& mailbox, const std::string& words, const std::string& base) {
    // Cut before a character, not inside one: UTF-8 continuation bytes are 10xxxxxx.
    size_t cut = std::min(words.size(), MaxMailWords);
    while (cut > 0 && cut < words.size() && (static_cast<unsigned char>(words[cut]) & 0xC0) == 0x80) --cut;
    const std::string body = words.substr(0, cut) + "\n\nPlease attach the report's files: " + base +
                             ".txt, " + base + ".json and " + base + ".bmp";
    return "mailto:" + mailbox + "?subject=" + PercentEncoded(std::string(AboutProductLine) + " bug report") +
           "&body=" + PercentEncoded(body);
}

}  // namespace zandrel
