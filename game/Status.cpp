/*
 * Reports the one-bit-per-control mask in index order: the first control set, or an
 * eight-character string whose indices 5 to 7 always stay '.'.
 */
#include "game/Status.h"

namespace zandrel {

namespace {
constexpr size_t TextLength = 8;
}

std::optional<Control> Status::firstShown() const {
    for (int32_t i = 0; i < ControlCount; ++i)
        if (shows(Control(i))) return Control(i);
    return std::nullopt;
}

std::string Status::text() const {
    std::string out(TextLength, '.');
    for (int32_t i = 0; i < ControlCount; ++i)
        if (shows(Control(i))) out[size_t(i)] = 'X';
    return out;
}

}  // namespace zandrel
