// The replica's ground truth of a capture, checked before anything is judged by it.
// The file comes from outside: a short array, a missing key, a string where a number
// belongs or a number past 32 bits is refused with the field it concerns, never read
// past its end or wrapped into a plausible value.
#pragma once

#include <string>

#include "tools/inspect/Reading.h"

namespace zandrel::inspect {

// "" when the truth has the shape the judge reads: "code" an integer 0 to 14,
// "origin": {"window": [x, y]}, "targets" an array of objects with "name" (text),
// "rect" ([left, top, right, bottom]) and an optional "value" (text), and an
// optional "expected" (text or null); when present, "displayScale" an integer from
// 100 to 1000, "browser" "chromium" or "firefox", "score" and "tokens" integers from 0
// to 1,000,000,000, "pastTolerance" an array of texts (the drawn elements whose colours
// went past what the readers accept). Coordinates lie within 1,000,000 either way.
// Otherwise the first wrong field and what it should be, as "origin.window[1]: ...".
std::string CheckGroundTruth(const json& truth);

// Parses and checks a ground truth file's text; false with the reason when it is not
// JSON, nested deeper than any ground truth (tools/common/JsonFile.h) or not of that
// shape.
bool ParseGroundTruth(const std::string& text, json& truth, std::string& error);

}  // namespace zandrel::inspect
