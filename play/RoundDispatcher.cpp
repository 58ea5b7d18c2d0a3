/*
 * Turns one located screen into a reading: ReadRound picks the round's reader by screen,
 * ApplyRound stores what it read in the shared RoundData, and ReadScreen then runs the control
 * detector for that screen and the results screen's play-again test. A settling round's answer is
 * dropped whenever its puzzle checksum differs from the previous reading's and the reader did not
 * mark it settled. Each control's picture is kept from the first reading that shows it.
 */
#include "play/RoundDispatcher.h"

#include <array>
#include <optional>
#include <span>

#include "desktop/ScreenMarkers.h"
#include "imaging/ColorSearch.h"
#include "imaging/Locate.h"
#include "play/RoundReaders.h"

namespace zandrel {

namespace {

// How each control between rounds is found: its templates, searched in order in its
// rectangle, and where its rectangle moves once found (relative to the match).
struct Detector {
    Control control;
    std::array<Template, 2> templates;
    // Only the first `count` entries are searched; a detector with one template leaves the second
    // slot defaulted and unused.
    size_t count;  // of the templates
    int32_t tolerance;
    // When set, a found control's rectangle becomes this rectangle offset by the match point;
    // otherwise the searched rectangle stays.
    std::optional<Rect> moveTo;

    std::span<const Template> searched() const { return std::span(templates).first(count); }
};
// The four controls differ, so at most one detector runs per reading: the one matching
// ControlOf(screen).
constexpr Detector Detectors[] = {
    {Control::GreenStrip, {Template::GreenStrip, Template::GreenStripShort}, 2, 25, std::nullopt},
    {Control::YellowButton, {Template::YellowButton}, 1, 25, Rect{-20, -13, 101, 12}},
    {Control::CheckMark, {Template::CheckMark, Template::CheckMarkLight}, 2, 95, std::nullopt},
    {Control::YellowBar, {Template::YellowBarShaded, Template::YellowBarFlat}, 2, 25, Rect{-5, -9, 78, 11}},
};

// The results screen's play-again control.
constexpr Template Stars[] = {Template::Star, Template::StarOther};
constexpr int32_t StarTolerance = 25;
constexpr Rect ResultsArea{-82, -66, 216, 86};     // relative to the origin
constexpr Rect PlayAgainButton{30, -12, 152, 15};  // relative to the matched strip

std::optional<Point> FindFirst(const Frame& frame, const TemplateSet& set, std::span<const Template> templates,
                               const Rect& in, int32_t tolerance) {
    // The first template that matches wins; later ones are not tried.
    for (Template t : templates)
        if (const std::optional<Point> at = FindInFrame(frame, set[t], in, MatchRule{tolerance, 0})) return at;
    return std::nullopt;
}

// Whether any of the results screen's colour tests passes beside the strip.
bool AnyColorTest(const Frame& frame, std::span<const ColorCountTest> tests, Point strip) {
    for (const ColorCountTest& t : tests)
        if (CountColorPixels(frame.cut(Offset(t.offsets, strip)), t.color, t.tolerance) >= t.minimum) return true;
    return false;
}

bool DetectControl(const Frame& frame, const TemplateSet& set, const Detector& d, ControlRects& controls) {
    Rect& rect = controls[size_t(IndexOf(d.control))];
    const std::optional<Point> at = FindFirst(frame, set, d.searched(), rect, d.tolerance);
    if (!at) return false;
    // A yellow button matched at (400, 300) gets the rectangle {380, 287, 501, 312}.
    if (d.moveTo) rect = Offset(*d.moveTo, *at);
    return true;
}

// The results screen: its stars, or else a strip with the panel beside it, which puts
// the play-again rectangle onto the button.
bool DetectPlayAgain(const Frame& frame, const TemplateSet& set, Point origin, ControlRects& controls) {
    Rect& rect = controls[size_t(IndexOf(Control::PlayAgain))];
    // Stars found: the play-again rectangle is left as it was.
    if (FindFirst(frame, set, Stars, rect, StarTolerance)) return true;
    // Replaced before the strip search, so on failure the rectangle stays ResultsArea at the
    // origin, not its earlier value.
    rect = Offset(ResultsArea, origin);
    const std::optional<Point> strip = FindFirst(frame, set, ResultsStripTemplates(), rect, ResultsStripTolerance);
    // Both a text-colour test and an orange test must pass beside the strip.
    if (!strip || !AnyColorTest(frame, ResultsTextTests(), *strip) || !AnyColorTest(frame, ResultsOrangeTests(), *strip))
        return false;
    rect = Offset(PlayAgainButton, *strip);
    return true;
}

// Screens without a reader give nothing, so ApplyRound is skipped and the earlier round data
// stands.
std::optional<RoundReading> ReadRound(const LocatedScreen& located, const ReadingTables& tables) {
    switch (located.screen) {
    case Screen::MissingOperator: return ReadMissingOperatorRound(located.frame, located.origin, tables);
    case Screen::Scales: return ReadScalesRound(located.frame, located.origin, tables);
    case Screen::Arithmetic: return ReadArithmeticRound(located.frame, located.origin, tables);
    case Screen::CubeCount: return ReadCubeCountRound(located.frame, located.origin, tables);
    default: return std::nullopt;
    }
}

// The checksum of the previous reading of a settling round; none for another round.
uint32_t* LastChecksumOf(Screen round, RoundData& data) {
    // Missing-operator rounds get nullptr: their answer is never held back for a second reading.
    switch (round) {
    case Screen::Scales: return &data.lastChecksumScales;
    case Screen::Arithmetic: return &data.lastChecksumArithmetic;
    case Screen::CubeCount: return &data.lastChecksumCubes;
    default: return nullptr;
    }
}

void ApplyRound(const LocatedScreen& located, RoundReading reading, RoundData& round) {
    round.roundChecksum = reading.checksum;
    round.noAnswer = std::move(reading.noAnswer);
    round.unknownGlyphText = std::move(reading.unknownGlyphText);
    round.hintRect = reading.hint;
    round.hintPicture = located.frame.cut(reading.hint);
    // A scales reading replaces only the observations, any other only the click list.
    if (located.screen == Screen::Scales) round.scalesItems = std::move(reading.scalesItems);
    else round.clickList = std::move(reading.clicks);
    if (uint32_t* last = LastChecksumOf(located.screen, round)) {
        // With the last checksum 0 and a reading of 5, the answer is cleared and 5 stored; a next
        // reading of 5 keeps its answer.
        if (reading.checksum != *last && !reading.settled) {
            if (located.screen == Screen::Scales) round.scalesItems.clear();
            else round.clickList.clear();
        }
        *last = reading.checksum;
    }
}

}  // namespace

ScreenReading ReadScreen(const LocatedScreen& located, RoundData& round, const ReadingTables& tables) {
    ScreenReading out{Status(), ControlRectsAt(located.origin)};
    // Cleared before the reader runs, so a screen without a reader shows no stale reason.
    round.noAnswer.clear();
    round.unknownGlyphText.clear();
    if (std::optional<RoundReading> reading = ReadRound(located, tables)) ApplyRound(located, std::move(*reading), round);
    // Covers screens without a reader too, so no earlier keypad clicks survive onto another
    // screen.
    if (!AnswersWithClicks(located.screen)) round.clickList.clear();

    const Frame& frame = located.frame;
    for (const Detector& d : Detectors)
        if (ControlOf(located.screen) == d.control && DetectControl(frame, tables.templates, d, out.controls))
            out.status.setShown(d.control);
    if (located.screen == Screen::Results && DetectPlayAgain(frame, tables.templates, located.origin, out.controls))
        out.status.setShown(Control::PlayAgain);

    for (int32_t i = 0; i < ControlCount; ++i) {
        Picture& slot = round.slotPictures[size_t(i)];
        // A slot picture is taken once and never replaced afterwards.
        if (out.status.shows(Control(i)) && slot.isNull()) slot = frame.cut(out.controls[size_t(i)]);
    }
    round.rememberedStatus = out.status;
    return out;
}

}  // namespace zandrel
