// The virtual pointer's interface tables, made by wayland-scanner, compiled here as
// C++ after the header that gives them C linkage.
// The generated tables ask for a visibility that C++ ignores on const objects.
#pragma GCC diagnostic ignored "-Wattributes"
#include "virtual-pointer-client-protocol.h"
#include "virtual-pointer-protocol.c"
