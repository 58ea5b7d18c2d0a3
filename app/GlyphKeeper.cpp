#include "app/GlyphKeeper.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "app/JsonString.h"
#include "imaging/BmpFile.h"

namespace zandrel {

bool GlyphKeeper::keep(const LocatedScreen& screen, const RoundData& round) {
    if (screen.screen != Screen::Arithmetic && screen.screen != Screen::MissingOperator) return false;
    const int32_t code = CodeOf(screen.screen);
    if (round.unknownGlyphText.empty() || !screen.frame) return false;
    if (any_ && round.roundChecksum == lastChecksum_) return false;
    if (kept_ >= MaxKeptScreens) return false;
    any_ = true;
    lastChecksum_ = round.roundChecksum;

    char name[32];
    std::snprintf(name, sizeof name, "screen-%d-%08x", int(code), unsigned(round.roundChecksum));
    const std::filesystem::path picture = folder_ / (std::string(name) + ".bmp");
    const std::filesystem::path json = folder_ / (std::string(name) + ".json");
    std::error_code ec;
    if (std::filesystem::exists(json, ec)) return false;  // kept on an earlier run
    std::filesystem::create_directories(folder_, ec);
    if (!SaveBitmapFile(screen.frame.pixels(), picture.string().c_str())) {
        error_ = picture.string() + ": cannot be written";
        return false;
    }
    std::ofstream out(json, std::ios::binary | std::ios::trunc);
    out << "{\"code\": " << code << ", \"origin\": [" << screen.origin.x << ", " << screen.origin.y
        << "], \"read\": " << JsonString(round.unknownGlyphText) << ", \"text\": \"\", \"files\": {\"window\": "
        << JsonString(picture.filename().string()) << "}}\n";
    if (!out.flush()) {
        error_ = json.string() + ": cannot be written";
        out.close();
        std::filesystem::remove(json, ec);
        std::filesystem::remove(picture, ec);
        return false;
    }
    error_.clear();
    ++kept_;
    return true;
}

}  // namespace zandrel
