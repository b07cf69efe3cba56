#include "Platform/Log/JournalLogSink.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

TEST(JournalLogSink, EntriesCanBeReadBackWhetherOrNotAJournalIsReachable)
{
    Platform::Linux::JournalLogSink sink;
    const QDateTime start = QDateTime::currentDateTime().addMSecs(-1);
    const QString marker = QStringLiteral("Journal read-back check %1").arg(QCoreApplication::applicationPid());
    sink.write({QDateTime::currentDateTime(), QStringLiteral("com.tessary.app"), QStringLiteral("app"), Base::LogLevel::error, marker});
    bool found = false;
    for (const Base::LogEntry& entry : sink.entriesSince(start)) {
        if (entry.message == marker) {
            found = true;
            EXPECT_EQ(entry.category, QStringLiteral("app"));
            EXPECT_EQ(entry.level, Base::LogLevel::error);
        }
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(sink.entriesSince(QDateTime::currentDateTime().addSecs(60)).isEmpty());
}

// The problem report asks for the newest few of the hour, oldest first.
TEST(JournalLogSink, ALimitKeepsTheNewestInOrder)
{
    Platform::Linux::JournalLogSink sink;
    const QDateTime start = QDateTime::currentDateTime().addMSecs(-1);
    const QString marker = QStringLiteral("Journal limit check %1 ").arg(QCoreApplication::applicationPid());
    for (int index = 0; index < 5; ++index)
        sink.write({QDateTime::currentDateTime(), QStringLiteral("com.tessary.app"), QStringLiteral("app"),
                    Base::LogLevel::notice, marker + QString::number(index)});
    QStringList newest;
    for (const Base::LogEntry& entry : sink.entriesSince(start, 2))
        newest.append(entry.message);
    EXPECT_EQ(newest, (QStringList{marker + QStringLiteral("3"), marker + QStringLiteral("4")}));
    EXPECT_TRUE(sink.entriesSince(start, 0).isEmpty());
}
