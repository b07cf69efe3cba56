#include "Platform/Search/LocateOutput.h"

#include <gtest/gtest.h>

using Platform::Linux::LocateOutput;

TEST(LocateOutput, SplitsRecordsAcrossChunks)
{
    LocateOutput output;
    EXPECT_EQ(output.take(QByteArray("/home/a.txt\0/home/b", 19)), QStringList{"/home/a.txt"});
    EXPECT_EQ(output.take(QByteArray(" c.txt\0/x\0", 10)), (QStringList{"/home/b c.txt", "/x"}));
    EXPECT_EQ(output.take("/last"), QStringList{});
    EXPECT_EQ(output.finish(), QStringList{"/last"});
    EXPECT_EQ(output.finish(), QStringList{});
}

TEST(LocateOutput, DropsRelativeAndOverlongRecords)
{
    LocateOutput output;
    EXPECT_EQ(output.take(QByteArray("relative\0\0/ok\0", 14)), QStringList{"/ok"});
    EXPECT_TRUE(output.take("/" + QByteArray(LocateOutput::longestRecord + 10, 'a')).isEmpty());
    EXPECT_TRUE(output.take(QByteArray(100, 'b')).isEmpty());
    EXPECT_EQ(output.take(QByteArray("\0/next\0", 7)), QStringList{"/next"});
}
