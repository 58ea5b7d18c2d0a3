// JSON from outside for the tools: read only from a regular file of bounded size (a
// pipe is refused, not waited on), and refused when nested deeper than any file of ours
// is, since every walk over a value (printing it, comparing it) goes one call deeper a
// level and a file nested a hundred thousand levels deep would overflow the stack.
#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace zandrel::tools {

inline constexpr int MaxJsonDepth = 64;

// False with "not JSON" or "nested deeper than 64 levels". For nlohmann::json and
// nlohmann::ordered_json.
template <typename Json>
bool ParseJson(std::string_view text, Json& out, std::string& error) {
    bool tooDeep = false;
    // The parser keeps its levels on a heap stack; the callback only notes the depth,
    // and a value too deep is refused whole.
    const typename Json::parser_callback_t depthLimit = [&tooDeep](int depth, typename Json::parse_event_t, Json&) {
        if (depth > MaxJsonDepth) tooDeep = true;
        return !tooDeep;
    };
    out = Json::parse(text.begin(), text.end(), depthLimit, false);
    if (tooDeep) {
        out = Json();
        error = "nested deeper than " + std::to_string(MaxJsonDepth) + " levels";
        return false;
    }
    if (out.is_discarded()) {
        error = "not JSON";
        return false;
    }
    return true;
}

// The bytes of a regular file of at most maxBytes; false with why not ("file too large
// (...)", "is not a regular file ...").
bool ReadJsonText(const std::filesystem::path& path, size_t maxBytes, std::string& text, std::string& error);

// The file's JSON; false with why not.
template <typename Json>
bool ReadJsonFile(const std::filesystem::path& path, size_t maxBytes, Json& out, std::string& error) {
    std::string text;
    return ReadJsonText(path, maxBytes, text, error) && ParseJson(text, out, error);
}

}  // namespace zandrel::tools
