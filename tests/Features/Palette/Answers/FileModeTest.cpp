#include "Features/Palette/Answers/FileMode.h"

#include <gtest/gtest.h>

using Features::Palette::FileMode;

TEST(FileMode, WritesTheSymbolicString)
{
    const struct {
        uint16_t bits;
        const char* symbolic;
    } cases[] = {
        {0, "---------"},     {0755, "rwxr-xr-x"}, {04755, "rwsr-xr-x"}, {01777, "rwxrwxrwt"},
        {02640, "rw-r-S---"}, {07777, "rwsrwsrwt"}, {07000, "--S--S--T"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileMode{c.bits}.symbolic(), QLatin1String(c.symbolic)) << c.bits;
}

TEST(FileMode, ExplainsEachClassAndEachSpecialBit)
{
    const struct {
        uint16_t bits;
        const char* explanation;
    } cases[] = {
        {0644, "Owner can read and write; group can read; others can read"},
        {04750, "Owner can read, write and run; group can read and run; others have no access; setuid, so it runs "
                "as its owner"},
        {0, "Owner has no access; group has no access; others have no access"},
        {0361, "Owner can write and run; group can read and write; others can run"},
        {07777, "Owner can read, write and run; group can read, write and run; others can read, write and run; "
                "setuid, so it runs as its owner; setgid, so it runs as its group; sticky, so only an owner can "
                "delete what is inside"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileMode{c.bits}.explanation(), QString::fromUtf8(c.explanation)) << c.bits;
}
