/*
 * Pins the generator's first draws for a known seed and checks that reseeding replays them.
 */
#include <gtest/gtest.h>

#include "core/Random.h"

TEST(Random, FirstDrawsFromStateOne) {
    Reseed(1);
    // The classic sequence of this generator from state 1.
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected) EXPECT_EQ(Rand(), value);
}

TEST(Random, ReseedRepeatsTheSequence) {
    Reseed(12345);
    const int a = Rand(), b = Rand();
    Reseed(12345);
    EXPECT_EQ(Rand(), a);
    EXPECT_EQ(Rand(), b);
    // Two steps of state * 214013 + 2531011, multiplied out; unsigned arithmetic wraps modulo
    // 2^32.
    EXPECT_EQ(RandomState(), 12345u * 214013u * 214013u + 2531011u * 214013u + 2531011u);
}
