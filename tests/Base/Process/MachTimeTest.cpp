#include "Base/Process/MachTime.h"

#include <gtest/gtest.h>

#include <unistd.h>

TEST(MachTime, ConvertsTicksWithoutOverflowingTheProduct)
{
    EXPECT_EQ(Base::MachTime::nanoseconds(1'000'000'000, {125, 3}), 41'666'666'666ULL);
    EXPECT_EQ(Base::MachTime::nanoseconds(123'456'789'012ULL, {1, 1}), 123'456'789'012ULL);
    // numer × ticks would overflow 64 bits; dividing first does not.
    EXPECT_EQ(Base::MachTime::nanoseconds(UINT64_MAX / 2, {2, 4}), UINT64_MAX / 4);
}

TEST(MachTime, TheTimebaseIsTheKernelsTickRate)
{
    const Base::MachTime::Timebase timebase = Base::MachTime::timebase();
    EXPECT_EQ(uint64_t(timebase.numer) * uint64_t(::sysconf(_SC_CLK_TCK)), 1'000'000'000ULL * timebase.denom);
    EXPECT_EQ(Base::MachTime::nanoseconds(uint64_t(::sysconf(_SC_CLK_TCK))), 1'000'000'000ULL);
}
