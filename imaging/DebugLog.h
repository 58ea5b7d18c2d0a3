// The developer log "DebugLog.txt" of the text recogniser's learning mode. No caller
// of the shipped program turns learning on, so the log exists only on a developer's
// machine.
#pragma once

#include <filesystem>
#include <string>

namespace zandrel {

// The longest line the log holds; longer lines are cut to it.
constexpr size_t DebugLogLineMax = 65535;

// Appends the line and a newline to the log at `path`, opening and closing the file
// for each line. The first line of a run replaces any log left by an earlier run.
// A log that cannot be opened is silently not written.
void WriteDebugLogLine(const std::filesystem::path& path, const std::string& line);

// Forgets that a line was written in this run (tests that start over).
void ResetDebugLog();

}  // namespace zandrel
