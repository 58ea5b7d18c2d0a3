// zandrel-ui-preview: paints the main dialog as the program shows it, into PNG files,
// so the art and the hint display can be looked at without a desktop.
//
// Each capture (a window capture of the game, PNG or BMP) is read as the program reads
// it (locate pass, two readings, plan); the hint display is then painted from what the
// reading left, on the first paint after the plan, and set into the skinned dialog
// with its buttons and texts. Texts use the simulated bitmap font.
//
//   zandrel-ui-preview --out DIR [--scale 2] capture...
// writes DIR/<capture>.dialog.png for every capture, and DIR/collapsed.png and
// DIR/autoplay.png (automatic play on, the pointer over "Collapse") once.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "desktop/ScanTable.h"
#include "tools/common/PictureFile.h"
#include "tools/inspect/Reading.h"
#include "ui/Blit.h"
#include "ui/HintDisplay.h"
#include "ui/SimTextPainter.h"
#include "ui/SkinDialog.h"
#include "ui/SkinLayout.h"

namespace zandrel {
namespace {

Picture Enlarged(const Picture& p, int32_t scale) {
    Picture out = Picture::create(p.width() * scale, p.height() * scale, 24);
    for (int32_t y = 0; y < out.height(); ++y)
        for (int32_t x = 0; x < out.width(); ++x) out.setPixel(x, y, p.pixel(x / scale, y / scale));
    return out;
}

// The dialog's client area: skin, texts, the four buttons and, when given, the display.
Picture PaintDialog(SkinDialog& dialog, const Picture* display, TextPainter& text) {
    const int32_t shift = dialog.skinTopRow();
    Picture client = Picture::create(SkinWidth, SkinHeight - shift, 32);
    dialog.paint(client, text);
    const struct {
        SkinButton& button;
        Placement at;
    } buttons[] = {{dialog.showHintButton(), ShowHintPlacement},
                   {dialog.playHintButton(), PlayHintPlacement},
                   {dialog.autoPlayButton(), AutoPlayPlacement},
                   {dialog.collapseButton(), CollapsePlacement}};
    for (const auto& b : buttons) {
        Picture face = Picture::create(b.at.width, b.at.height, 32);
        b.button.draw(face);
        CopyBlock(client, Point{b.at.x, b.at.y - shift}, face, Point{0, 0}, b.at.width, b.at.height);
    }
    if (display) CopyBlock(client, DisplayOrigin, *display, Point{0, 0}, display->width(), display->height());
    return client;
}

void FillTexts(SkinDialog& dialog, const std::string& state) {
    dialog.setStatusText(TextSlot::State, state, false);
    dialog.setStatusText(TextSlot::Elapsed, "0:42:07", false);
    dialog.setStatusText(TextSlot::Games, "Games: 3", false);
    dialog.setStatusText(TextSlot::HiScore, "HiScore: 1870", false);
    dialog.setStatusText(TextSlot::Tokens, "Tokens: 126", false);
}

bool Write(const Picture& p, int32_t scale, const std::filesystem::path& path) {
    std::string error;
    if (tools::SavePng(Enlarged(p, scale), path.string(), &error)) return true;
    std::cerr << "zandrel-ui-preview: " << error << "\n";
    return false;
}

// Reads the capture as the program does and paints the display from the result.
bool PreviewCapture(const std::string& path, const std::filesystem::path& out, int32_t scale, SimTextPainter& text) {
    tools::PictureFileResult capture = tools::LoadPictureFile(path);
    if (!capture.picture) {
        std::cerr << "zandrel-ui-preview: cannot read " << capture.error << "\n";
        return false;
    }
    inspect::Replay replay(capture.picture, ZoomPlan{}, ReadingTables{}, nullptr);
    for (int32_t step = FirstFreeScanStep; step <= LastFreeScanStep; ++step) {
        replay.locator().restartFreeSearch(step);
        if (replay.pass()) break;
    }
    const inspect::Reading reading = inspect::ReadAndPlan(replay);
    HintFeedData feed;
    for (int32_t i = 0; i < ControlCount; ++i) feed.slots[size_t(i)] = reading.round.slotPictures[size_t(i)].clone();
    feed.hint = reading.round.hintPicture.clone();
    feed.rect = reading.round.hintRect;
    feed.points = reading.solution;
    feed.shown = replay.screen();
    HintDisplay display(feed);
    display.setStatus(reading.status);
    display.showActions(reading.actions);
    Picture shown;
    display.paint(shown, text);

    SkinDialog dialog(102, SkinBitmap);
    dialog.initialise(SkinWidth, SkinHeight);
    FillTexts(dialog, reading.actions.empty() ? "Thinking..." : "Monitoring game...");
    const std::string stem = std::filesystem::path(path).filename().string();
    const std::string name = stem.substr(0, stem.find('.'));
    std::cout << name << ": code " << CodeOf(replay.screen()) << ", status " << reading.status.text() << ", actions";
    for (const Action& a : reading.actions) std::cout << " " << a.code();
    std::cout << "\n";
    return Write(PaintDialog(dialog, &shown, text), scale, out / (name + ".dialog.png"));
}

bool PreviewLooks(const std::filesystem::path& out, int32_t scale, SimTextPainter& text) {
    SkinDialog dialog(102, SkinBitmap);
    dialog.initialise(SkinWidth, SkinHeight);
    FillTexts(dialog, "Monitoring game...");
    dialog.setExpanded(false);
    dialog.setCollapseLook(false);
    dialog.resize(SkinWidth, SkinHeight - CollapseShift);
    bool ok = Write(PaintDialog(dialog, nullptr, text), scale, out / "collapsed.png");

    dialog.setExpanded(true);
    dialog.setCollapseLook(true);
    dialog.resize(SkinWidth, SkinHeight);
    dialog.setAutoPlayLook(true);
    dialog.collapseButton().onMouseMove(MouseMove{});
    HintFeedData feed;
    HintDisplay display(feed);
    display.setStatus(Status());
    Picture shown;
    display.paint(shown, text);
    ok = Write(PaintDialog(dialog, &shown, text), scale, out / "autoplay.png") && ok;
    return ok;
}

}  // namespace
}  // namespace zandrel

int main(int argc, char** argv) {
    CLI::App app{"Paints the main dialog and the hint display into PNG files"};
    std::string out = ".";
    int32_t scale = 2;
    std::vector<std::string> captures;
    app.add_option("--out", out, "folder for the pictures");
    app.add_option("--scale", scale, "enlargement of the written pictures")->check(CLI::Range(1, 8));
    app.add_option("captures", captures, "window captures of the game (PNG or BMP)");
    CLI11_PARSE(app, argc, argv);

    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    zandrel::SimTextPainter text;
    bool ok = zandrel::PreviewLooks(out, scale, text);
    for (const std::string& capture : captures) ok = zandrel::PreviewCapture(capture, out, scale, text) && ok;
    return ok ? 0 : 1;
}
