// Runs one of the tools as a program, as a user would from a shell.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace zandrel::testing {

struct ToolRun {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

inline std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// The command's output and error streams apart; the error stream goes through a file.
inline ToolRun RunTool(const std::string& program, const std::string& arguments,
                       const std::filesystem::path& errorFile) {
    ToolRun run;
    const std::string command = program + " " + arguments + " 2>" + Quoted(errorFile);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE* e = std::fopen(errorFile.string().c_str(), "rb")) {
        while ((n = fread(buffer, 1, sizeof buffer, e)) > 0) run.err.append(buffer, n);
        std::fclose(e);
    }
    return run;
}

}  // namespace zandrel::testing
