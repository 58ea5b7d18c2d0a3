// The game's three on-screen keypads, named by the game-type code whose rounds are
// answered on them: the offset of each digit key from the origin.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/Geometry.h"

namespace zandrel {

// The offset (dx, dy) from the origin of the key for the character on the keypad of
// the game-type code (9, 8 or 6); nothing for another code or a key the keypad lacks.
std::optional<Point> KeypadOffset(int32_t keypad, char key);

}  // namespace zandrel
