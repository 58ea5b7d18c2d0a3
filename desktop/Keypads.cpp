#include "desktop/Keypads.h"

namespace zandrel {

namespace {

constexpr Point None{INT32_MIN, INT32_MIN};

struct KeypadRow {
    Point cubeCount, arithmetic, missingOperator;
};

// Keys 0 to 9.
constexpr KeypadRow Keys[10] = {
    {{-155, 221}, {-227, 374}, {-233, 180}},  // 0: the missing-operator keypad has the operators as 0 to 3
    {{-215, 164}, {-306, 314}, {-140, 183}},  // 1
    {{-156, 162}, {-229, 316}, {-44, 182}},   // 2
    {{-95, 163}, {-148, 315}, {51, 179}},     // 3
    {{-215, 100}, {-307, 257}, None},         // 4: the missing-operator keypad stops at 3
    {{-157, 101}, {-229, 258}, None},         // 5
    {{-95, 105}, {-150, 257}, None},          // 6
    {{-217, 43}, {-307, 196}, None},          // 7
    {{-156, 45}, {-229, 195}, None},          // 8
    {{-94, 40}, {-148, 197}, None},           // 9
};

}  // namespace

std::optional<Point> KeypadOffset(Screen round, char key) {
    if (key < '0' || key > '9') return std::nullopt;
    const KeypadRow& row = Keys[key - '0'];
    Point p;
    switch (round) {
        case Screen::CubeCount: p = row.cubeCount; break;
        case Screen::Arithmetic: p = row.arithmetic; break;
        case Screen::MissingOperator: p = row.missingOperator; break;
        default: return std::nullopt;
    }
    if (p == None) return std::nullopt;
    return p;
}

}  // namespace zandrel
