// Time as the play cycle counts it: a 32-bit millisecond tick that wraps around
// (compare two ticks by unsigned subtraction), and sleeping.
#pragma once

#include <cstdint>

namespace zandrel::platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t tickCount() const = 0;
    virtual void sleep(uint32_t milliseconds) = 0;
    // The date and time as milliseconds since 1970-01-01 00:00 in the user's time zone
    // (the dialog shows differences of two such moments as a time of day). The
    // machine's clock unless a backend says otherwise.
    virtual int64_t localTimeMilliseconds() const;
};

// The clock the program uses. Until one is set, the machine's steady clock.
Clock& CurrentClock();
void SetCurrentClock(Clock* clock);

}  // namespace zandrel::platform
