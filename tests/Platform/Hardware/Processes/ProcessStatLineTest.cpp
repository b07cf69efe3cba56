#include "Platform/Hardware/Processes/ProcessStatLine.h"

#include <gtest/gtest.h>

using Platform::Linux::ProcessStatLine;

namespace {

// The fewest fields a summary reads: rss is the 22nd after the name.
const QByteArray shortestStatLine = "1 (a b) S 2 0 0 0 0 0 0 0 0 0 5 6 0 0 0 0 3 0 9 100 42";

} // namespace

TEST(ProcessStatLine, LinesWithJustTheFieldsNeededAreRead)
{
    EXPECT_EQ(ProcessStatLine::parentId("7 (a) S 3"), 3);
    EXPECT_EQ(ProcessStatLine::parentId("7 (a) S"), std::nullopt);
    EXPECT_EQ(ProcessStatLine::cpuTicks("7 (a) S 0 0 0 0 0 0 0 0 0 0 5 6"), 11u);
    EXPECT_EQ(ProcessStatLine::cpuTicks("7 (a) S 0 0 0 0 0 0 0 0 0 0 5"), std::nullopt);
    EXPECT_EQ(ProcessStatLine::cpuTicks("7 (a) S 0 0 0 0 0 0 0 0 0 0 0 0"), 0u);
    EXPECT_EQ(ProcessStatLine::parentId("2 (kthreadd) S 0"), 0);
    EXPECT_EQ(ProcessStatLine::startTime("7 (a) S 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"), 0u);
    EXPECT_EQ(ProcessStatLine::startTime("7 (a) S 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 x"), std::nullopt);
    EXPECT_EQ(ProcessStatLine::startTime("7 (a) S 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"), std::nullopt);

    const ProcessStatLine::Summary expected{"a b", 'S', 2, 11, 9, 42, 3};
    EXPECT_EQ(ProcessStatLine::summary(shortestStatLine), expected);
    // A view ends where it ends, whatever the bytes after it are.
    const QByteArray followed = shortestStatLine + "9 1\n";
    EXPECT_EQ(ProcessStatLine::summary(QByteArrayView(followed).first(shortestStatLine.size())), expected);
    EXPECT_EQ(ProcessStatLine::summary(QByteArrayView(shortestStatLine).chopped(3)), std::nullopt);
}

TEST(ProcessStatLine, AnyFieldASummaryReadsThatIsNoNumberSpoilsTheLine)
{
    const QList<QByteArray> fields = shortestStatLine.split(' ');
    // After "1", "(a", "b)": utime, stime, num_threads, starttime and rss.
    for (const int after : {11, 12, 17, 19, 21}) {
        QList<QByteArray> spoilt = fields;
        spoilt[3 + after] = "x";
        EXPECT_EQ(ProcessStatLine::summary(spoilt.join(' ')), std::nullopt) << after;
    }
    EXPECT_EQ(ProcessStatLine::cpuTicks("7 (a) S 0 0 0 0 0 0 0 0 0 0 x 6"), std::nullopt);
    EXPECT_EQ(ProcessStatLine::cpuTicks("7 (a) S 0 0 0 0 0 0 0 0 0 0 5 x"), std::nullopt);
    QByteArray unopened = shortestStatLine;
    unopened.replace("(a b)", "a b)");
    EXPECT_EQ(ProcessStatLine::summary(unopened), std::nullopt);
}

TEST(ProcessStatLine, AParentIdMustFitAPid)
{
    QByteArray largest = shortestStatLine;
    largest.replace(" S 2 ", " S 2147483647 ");
    EXPECT_EQ(ProcessStatLine::summary(largest)->parentId, 2147483647);
    QByteArray past = shortestStatLine;
    past.replace(" S 2 ", " S 2147483648 ");
    EXPECT_EQ(ProcessStatLine::summary(past), std::nullopt);
    EXPECT_EQ(ProcessStatLine::parentId("7 (a) S 2147483647"), 2147483647);
    EXPECT_EQ(ProcessStatLine::parentId("7 (a) S 2147483648"), std::nullopt);
}
