// The developer log "DebugLog.txt" of the text reader's learning mode. No caller of the
// shipped program turns learning on, so the log exists only on a developer's machine.
#pragma once

#include <filesystem>
#include <string>

namespace zandrel {

// The longest line the log holds; longer lines are cut to it.
constexpr size_t DebugLogLineMax = 65535;

// Appends the line and a newline to the log at `path`, opening and closing the file
// for each line; with `startOver`, any log left by an earlier run goes first. A log
// that cannot be opened is silently not written.
void WriteDebugLogLine(const std::filesystem::path& path, const std::string& line, bool startOver);

}  // namespace zandrel
