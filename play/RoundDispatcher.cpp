#include "play/RoundDispatcher.h"

#include <array>
#include <span>

#include "desktop/GameScreen.h"
#include "desktop/InputDriver.h"
#include "desktop/ScreenMarkers.h"
#include "imaging/ColorSearch.h"
#include "imaging/Locate.h"
#include "imaging/TemplateSearch.h"
#include "play/RoundReaders.h"

namespace zandrel {

namespace {

// Controls the player presses between rounds, by status index.
struct Detector {
    int32_t code;                 // the screen it belongs to
    std::array<int32_t, 2> templates;  // searched in order; 0 ends the list
    int32_t tolerance;
    Rect moveTo;                  // region after a match, relative to the match; empty: unchanged
};
constexpr Rect Unchanged{1, 1, 0, 0};
constexpr Detector Detectors[4] = {
    {GameType::Strip, {172, 175}, 25, Unchanged},              // 0: green strip
    {GameType::ButtonScreen, {995, 0}, 25, {-20, -13, 101, 12}},  // 1: yellow button
    {GameType::CheckMark, {177, 178}, 95, Unchanged},          // 2: check mark
    {GameType::Bar, {173, 174}, 25, {-5, -9, 78, 11}},          // 3: yellow bar
};

// The results screen's play-again control.
constexpr int32_t Stars[] = {181, 182};
constexpr int32_t StarTolerance = 25;
constexpr Rect ResultsArea{-82, -66, 216, 86};        // relative to the origin
constexpr Rect PlayAgainButton{30, -12, 152, 15};     // relative to the matched strip

// Whether any of the results screen's colour tests passes beside the strip.
bool AnyColorTest(WindowHandle window, std::span<const ColorCountTest> tests, Point strip) {
    for (const ColorCountTest& t : tests)
        if (CountColorInWindow(window, t.color, Offset(t.offsets, strip), t.tolerance) >= t.minimum) return true;
    return false;
}

bool FindFirst(WindowHandle window, std::span<const int32_t> ids, const Rect& in, Point& at) {
    for (int32_t id : ids)
        if (id != 0 && LocateResource(window, id, at, in, false, false)) return true;
    return false;
}

char DetectControl(GameScreen& screen, int index) {
    const Detector& d = Detectors[index];
    Point c;
    bool found = false;
    {
        const ScopedColorTolerance tolerance(d.tolerance);
        found = FindFirst(screen.gameWindow, d.templates, screen.region(index), c);
    }
    if (!found) return '.';
    if (!d.moveTo.empty()) screen.setRegion(index, Offset(d.moveTo, c));
    return 'X';
}

// The results screen: its stars, or else a strip with the panel beside it, which puts
// region 4 onto the play-again button.
char DetectPlayAgain(GameScreen& screen) {
    const WindowHandle window = screen.gameWindow;
    Point c;
    {
        const ScopedColorTolerance tolerance(StarTolerance);
        if (FindFirst(window, Stars, screen.region(4), c)) return 'X';
    }
    screen.setRegion(4, Offset(ResultsArea, Point{screen.originX, screen.originY}));
    bool strip = false;
    {
        const ScopedColorTolerance tolerance(ResultsStripTolerance);
        strip = FindFirst(window, ResultsStripTemplates(), screen.region(4), c);
    }
    if (!strip || !AnyColorTest(window, ResultsTextTests(), c) || !AnyColorTest(window, ResultsOrangeTests(), c))
        return '.';
    screen.setRegion(4, Offset(PlayAgainButton, c));
    return 'X';
}

}  // namespace

StatusString readRound(GameScreen& screen, RoundData& round) {
    if (!screen.locate()) return BlankStatus();
    if (isPrimaryButtonDown()) return round.rememberedStatus;
    StatusString status = BlankStatus();
    const int32_t code = screen.gameType;
    switch (code) {
    case GameType::MissingOperator: readMissingOperatorRound(screen, round); break;
    case GameType::Scales: readScalesRound(screen, round); break;
    case GameType::Arithmetic: readArithmeticRound(screen, round); break;
    case GameType::CubeCount: readCubeCountRound(screen, round); break;
    default: break;
    }
    if (!AnswersWithClicks(code)) round.clickList.clear();
    for (int index = 0; index < 4; ++index)
        if (Detectors[index].code == code) status[size_t(index)] = DetectControl(screen, index);
    if (code == GameType::Results) status[4] = DetectPlayAgain(screen);
    for (size_t i = 0; i < round.slotPictures.size(); ++i) {
        if (status[i] != 'X' || !round.slotPictures[i].isNull()) continue;
        CaptureRect(screen.gameWindow, screen.region(int(i)), round.slotPictures[i], false);
    }
    round.rememberedStatus = status;
    return status;
}

}  // namespace zandrel
