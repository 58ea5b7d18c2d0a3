/*
 * Writes one line to the developer log per call. The file is reopened in append mode each time,
 * and the line is cut to DebugLogLineMax characters.
 */
#include "imaging/DebugLog.h"

#include <cstdio>
#include <system_error>

#include "platform/FileOpen.h"

namespace zandrel {

void WriteDebugLogLine(const std::filesystem::path& path, const std::string& line, bool startOver) {
    if (startOver) {
        std::error_code ec;
        // The error_code overload makes a missing log a silent no-op instead of an exception.
        std::filesystem::remove(path, ec);
    }
    std::FILE* file = platform::OpenFile(path, "at");
    if (!file) return;
    const size_t length = line.size() < DebugLogLineMax ? line.size() : DebugLogLineMax;
    std::fprintf(file, "%.*s\n", int(length), line.c_str());
    std::fclose(file);
}

}  // namespace zandrel
