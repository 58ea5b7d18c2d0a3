#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace zandrel::platform {

namespace {

class SteadyClock final : public Clock {
public:
    uint32_t tickCount() const override {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
    void sleep(uint32_t milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

SteadyClock steadyClock;
Clock* current = nullptr;

}  // namespace

int64_t Clock::localTimeMilliseconds() const {
    // Only differences and the seed use this value, so the zone offset does not
    // matter; UTC stands for local time.
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

Clock& CurrentClock() { return current ? *current : steadyClock; }

void SetCurrentClock(Clock* clock) { current = clock; }

}  // namespace zandrel::platform
