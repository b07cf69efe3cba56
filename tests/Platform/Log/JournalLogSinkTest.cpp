#include "Platform/Log/JournalLogSink.h"

#include <QCoreApplication>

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
