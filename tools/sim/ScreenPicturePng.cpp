/*
 * Loads a screen's window capture from <folder>/<name>.window.png with LoadPictureFile, passing
 * its message on unchanged when no picture comes back.
 */
#include <filesystem>

#include "tools/common/PictureFile.h"
#include "tools/sim/RecordedScreen.h"

namespace zandrel::sim {

bool ReadScreenPicture(const std::string& folder, const std::string& name, Picture& out, std::string& error) {
    tools::PictureFileResult capture =
        tools::LoadPictureFile((std::filesystem::path(folder) / (name + ".window.png")).string());
    if (!capture.picture) {
        error = capture.error;
        return false;
    }
    out = std::move(capture.picture);
    return true;
}

}  // namespace zandrel::sim
