// The program's input as records of the system's input queue (SendInput): absolute
// moves over the virtual desktop, the physical button that plays a button's role, and
// the virtual keys of the program's keys.
#pragma once

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the MinGW C++ headers may have set it
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/Input.h"
#include "platform/win32/AbsoluteMove.h"

namespace zandrel::platform {

// The virtual key of the physical button that plays the role: with swapped buttons the
// right one is the primary button and the left one the secondary.
WORD ButtonVirtualKey(MouseButton button, bool swapped);

WORD KeyVirtualKey(Key key);

// One move to the normalised point of the virtual desktop.
INPUT MoveRecord(NormalizedPoint to);
// The press or release of the physical button that plays the role, where the pointer
// is (no move).
INPUT ButtonRecord(MouseButton button, Press press, bool swapped);
INPUT KeyRecord(Key key, Press press);

}  // namespace zandrel::platform
