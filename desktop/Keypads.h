// The game's three on-screen keypads, of the rounds answered on them: the offset of
// each digit key from the origin.
#pragma once

#include <cstdint>
#include <optional>

#include "game/Screen.h"
#include "platform/Geometry.h"

namespace zandrel {

// The offset (dx, dy) from the origin of the key for the character on the keypad of the
// round (cube count, arithmetic or missing operator); nothing for another screen or a
// key the keypad lacks.
std::optional<Point> KeypadOffset(Screen round, char key);

}  // namespace zandrel
