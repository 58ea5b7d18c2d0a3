// The pseudo-random numbers of the input driver, with the C library's rand semantics:
// non-negative numbers up to RandMax, a sequence fixed by the seed.
#pragma once

#include <cstdint>

namespace zandrel::platform {

class RandomSource {
public:
    static constexpr int32_t RandMax = 0x7FFF;
    virtual ~RandomSource() = default;
    virtual void seed(uint32_t seed) = 0;
    // 0..RandMax.
    virtual int32_t next() = 0;
};

// The linear congruential generator of the classic C library: state = state *
// 214013 + 2531011, result = bits 16..30 of the state. Seed 1 until seeded.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed = 1) : state_(seed) {}
    void seed(uint32_t seed) override { state_ = seed; }
    int32_t next() override {
        state_ = state_ * 214013u + 2531011u;
        return int32_t((state_ >> 16) & 0x7FFF);
    }

private:
    uint32_t state_;
};

// The generator the program draws from. Until one is set, a SeededRandom of its own.
RandomSource& CurrentRandom();
void SetCurrentRandom(RandomSource* random);

}  // namespace zandrel::platform
