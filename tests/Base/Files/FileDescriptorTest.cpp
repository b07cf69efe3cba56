#include "Base/Files/FileDescriptor.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Base::FileDescriptor;

int openNullDevice()
{
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

bool isOpen(int descriptor)
{
    return ::fcntl(descriptor, F_GETFD) != -1;
}

TEST(FileDescriptor, ClosesOnDestructionAndNeverAgain)
{
    int number = -1;
    {
        FileDescriptor held(openNullDevice());
        number = held.get();
        ASSERT_TRUE(held.isValid());
        EXPECT_TRUE(isOpen(number));
    }
    EXPECT_FALSE(isOpen(number));

    // Closed early, its number goes to the next open; dropping the owner
    // afterwards must leave that new descriptor alone.
    FileDescriptor reused;
    {
        FileDescriptor early(openNullDevice());
        const int earlyNumber = early.get();
        EXPECT_TRUE(early.close());
        EXPECT_FALSE(early.isValid());
        EXPECT_FALSE(early.close());
        reused.reset(openNullDevice());
        ASSERT_EQ(reused.get(), earlyNumber);
    }
    EXPECT_TRUE(isOpen(reused.get()));
}

TEST(FileDescriptor, MoveLeavesTheSourceEmptyAndTheTargetOwning)
{
    FileDescriptor source(openNullDevice());
    const int number = source.get();

    FileDescriptor target(std::move(source));
    EXPECT_EQ(source.get(), -1);
    EXPECT_FALSE(source.isValid());
    EXPECT_EQ(target.get(), number);

    // Assigning over a held descriptor closes the old one.
    FileDescriptor replacement(openNullDevice());
    const int replacementNumber = replacement.get();
    target = std::move(replacement);
    EXPECT_FALSE(isOpen(number));
    EXPECT_FALSE(replacement.isValid());
    EXPECT_EQ(target.get(), replacementNumber);
    EXPECT_TRUE(isOpen(replacementNumber));
}

TEST(FileDescriptor, ReleaseHandsOverWithoutClosing)
{
    int number = -1;
    {
        FileDescriptor held(openNullDevice());
        number = held.release();
        EXPECT_FALSE(held.isValid());
    }
    ASSERT_GE(number, 0);
    EXPECT_TRUE(isOpen(number));
    ::close(number);
}

} // namespace
