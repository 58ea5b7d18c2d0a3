/*
 * Checks a parsed ground truth field by field and returns the first problem as a message naming
 * the field, or an empty string. Integers are accepted only within explicit ranges, whether
 * nlohmann stored them signed or unsigned, and coordinate arrays must have exactly their length.
 * ParseGroundTruth chains the depth-limited parser with this check, so callers get one error
 * string for both.
 */
#include "tools/inspect/GroundTruth.h"

#include <algorithm>
#include <cstdint>

#include "tools/common/JsonFile.h"

namespace zandrel::inspect {

namespace {

constexpr int64_t MaxCoordinate = 1000000;
// A display's scale in percent, and the results card's counters.
constexpr int64_t MinDisplayScale = 100;
constexpr int64_t MaxDisplayScale = 1000;
constexpr int64_t MaxCounter = 1000000000;

// nlohmann keeps non-negative integers as unsigned; comparing in 64 unsigned bits first keeps
// 18446744073709551615 from wrapping to -1 and slipping under the range. Floats such as 3.0 are
// refused.
bool IntegerIn(const json& v, int64_t low, int64_t high) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(high) && int64_t(v.get<uint64_t>()) >= low;
    if (!v.is_number_integer()) return false;
    const int64_t x = v.get<int64_t>();
    return x >= low && x <= high;
}

// Empty when all is well, else the first bad element: [3, "a"] as origin.window gives
// "origin.window[1]: ...".
std::string Coordinates(const json& v, const std::string& field, size_t count) {
    if (!v.is_array() || v.size() != count)
        return field + ": an array of " + std::to_string(count) + " integers";
    for (size_t k = 0; k < count; ++k)
        if (!IntegerIn(v[k], -MaxCoordinate, MaxCoordinate))
            return field + "[" + std::to_string(k) + "]: an integer within " + std::to_string(MaxCoordinate) +
                   " either way";
    return "";
}

}  // namespace

std::string CheckGroundTruth(const json& truth) {
    if (!truth.is_object()) return "the ground truth is not a JSON object";
    // Checks run in this order, and only the first failure is reported.
    if (!truth.contains("code") || !IntegerIn(truth["code"], 0, 14)) return "code: an integer from 0 to 14";
    if (!truth.contains("origin") || !truth["origin"].is_object() || !truth["origin"].contains("window"))
        return "origin.window: missing";
    if (std::string e = Coordinates(truth["origin"]["window"], "origin.window", 2); !e.empty()) return e;
    if (!truth.contains("targets") || !truth["targets"].is_array()) return "targets: an array";
    for (size_t i = 0; i < truth["targets"].size(); ++i) {
        const json& t = truth["targets"][i];
        const std::string field = "targets[" + std::to_string(i) + "]";
        if (!t.is_object()) return field + ": an object";
        if (!t.contains("name") || !t["name"].is_string()) return field + ".name: text";
        // The value is optional, but when present it must be text.
        if (t.contains("value") && !t["value"].is_string()) return field + ".value: text";
        if (!t.contains("rect")) return field + ".rect: missing";
        if (std::string e = Coordinates(t["rect"], field + ".rect", 4); !e.empty()) return e;
    }
    // Null is accepted beside text, so a truth can state that no answer is expected.
    if (truth.contains("expected") && !truth["expected"].is_string() && !truth["expected"].is_null())
        return "expected: text or null";
    // Read by the tool and the judge when present: of the type they take, or refused.
    if (truth.contains("displayScale") && !IntegerIn(truth["displayScale"], MinDisplayScale, MaxDisplayScale))
        return "displayScale: an integer from " + std::to_string(MinDisplayScale) + " to " +
               std::to_string(MaxDisplayScale);
    // A non-string value equals neither text, so it is refused as well.
    if (truth.contains("browser") && truth["browser"] != "chromium" && truth["browser"] != "firefox")
        return "browser: \"chromium\" or \"firefox\"";
    if (truth.contains("pastTolerance")) {
        const json& past = truth["pastTolerance"];
        if (!past.is_array() || !std::all_of(past.begin(), past.end(), [](const json& n) { return n.is_string(); }))
            return "pastTolerance: an array of element names (text)";
    }
    // Both counters share one range and the same message form.
    for (const char* counter : {"score", "tokens"})
        if (truth.contains(counter) && !IntegerIn(truth[counter], 0, MaxCounter))
            return std::string(counter) + ": an integer from 0 to " + std::to_string(MaxCounter);
    return "";
}

bool ParseGroundTruth(const std::string& text, json& truth, std::string& error) {
    if (!tools::ParseJson(text, truth, error)) return false;
    // The error is overwritten even on success, so an empty error always goes with true.
    error = CheckGroundTruth(truth);
    return error.empty();
}

}  // namespace zandrel::inspect
