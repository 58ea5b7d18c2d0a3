// What a reading tells of the screen: which of the controls between rounds shows.
// Only the control of the recognised screen is looked for, so at most one shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/Screen.h"

namespace zandrel {

class Status {
public:
    // Nothing shows.
    Status() = default;

    bool shows(Control c) const { return (shown_ >> IndexOf(c)) & 1u; }
    void setShown(Control c) { shown_ |= uint8_t(1u << IndexOf(c)); }
    bool blank() const { return shown_ == 0; }
    // The first control that shows, in index order.
    std::optional<Control> firstShown() const;

    // Eight characters, 'X' at the index of each control that shows and '.' elsewhere,
    // as the tools report a status.
    std::string text() const;

    friend bool operator==(const Status&, const Status&) = default;

private:
    uint8_t shown_ = 0;
};

}  // namespace zandrel
