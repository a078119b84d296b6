#include "kolta/crt_rand.h"

#include <gtest/gtest.h>

TEST(CrtRand, ClassicSequenceForSeedOne) {
    kolta::crt_srand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected) EXPECT_EQ(kolta::crt_rand(), value);
}

TEST(CrtRand, ReseedingRepeatsTheSequence) {
    kolta::crt_srand(12345);
    int first = kolta::crt_rand();
    int second = kolta::crt_rand();
    kolta::crt_srand(12345);
    EXPECT_EQ(kolta::crt_rand(), first);
    EXPECT_EQ(kolta::crt_rand(), second);
}
