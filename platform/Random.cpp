/*
 * CurrentRandom returns the generator that was set, else a built-in SeededRandom seeded with 1;
 * setting null restores it.
 */
#include "platform/Random.h"

namespace zandrel::platform {

namespace {

SeededRandom ownRandom;
RandomSource* current = nullptr;

}  // namespace

RandomSource& CurrentRandom() { return current ? *current : ownRandom; }

void SetCurrentRandom(RandomSource* random) { current = random; }

}  // namespace zandrel::platform
