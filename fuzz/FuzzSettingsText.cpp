// The settings file's text as a user or a broken disk may leave it: reading any key
// must not fail, and an edit must change what that key reads and nothing another key
// reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/IniText.h"

namespace {

constexpr std::string_view Keys[][2] = {{"SPEED", "PlaySpeed:"},        {"GENERAL", "AlwaysHint:"},
                                        {"GENERAL", "MinimizeToTray:"},  {"GENERAL", "AlwaysOnTop:"},
                                        {"AUTO-PLAY", "AlwaysPlayAgain:"}, {"AUTO-PLAY", "PlayTime:"},
                                        {"SOUND", "PlaySoundOnStart2:"}, {"SOUND", "SoundFile:"}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using zandrel::IniText;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    IniText text(bytes);
    std::optional<std::string> before[8];
    for (int k = 0; k < 8; ++k) before[k] = text.value(Keys[k][0], Keys[k][1]);
    // Edit the key the input's length picks, with a value of its own.
    const int edited = int(size % 8);
    const std::string value = "v" + std::to_string(size);
    if (!text.setValue(Keys[edited][0], Keys[edited][1], value)) {
        if (text.bytes() != bytes) std::abort();  // a refused edit changes nothing
        return 0;
    }
    if (text.value(Keys[edited][0], Keys[edited][1]) != value) std::abort();
    for (int k = 0; k < 8; ++k)
        if (k != edited && text.value(Keys[k][0], Keys[k][1]) != before[k]) std::abort();
    return 0;
}
