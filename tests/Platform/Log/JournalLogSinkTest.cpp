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

namespace {

QStringList journalMessages(const QList<Base::LogEntry>& entries)
{
    QStringList messages;
    for (const Base::LogEntry& entry : entries)
        messages.append(entry.message);
    return messages;
}

} // namespace

// The problem report asks for the newest few of the hour, oldest first.
TEST(JournalLogSink, ALimitKeepsTheNewestInOrder)
{
    Platform::Linux::JournalLogSink sink;
    const QDateTime start = QDateTime::currentDateTime().addMSecs(-1);
    const QString marker = QStringLiteral("Journal limit check %1 ").arg(QCoreApplication::applicationPid());
    for (int index = 0; index < 5; ++index)
        sink.write({QDateTime::currentDateTime(), QStringLiteral("com.tessary.app"), QStringLiteral("app"),
                    Base::LogLevel::notice, marker + QString::number(index)});
    // Where a journal is reachable, any other Tessary on the machine writes
    // to it too: the limited reading is held against a whole one taken
    // around it with nothing written between.
    QStringList all;
    QStringList newest;
    for (int attempt = 0; attempt < 20; ++attempt) {
        all = journalMessages(sink.entriesSince(start));
        newest = journalMessages(sink.entriesSince(start, 2));
        if (journalMessages(sink.entriesSince(start)) == all)
            break;
    }
    EXPECT_EQ(newest, all.mid(all.size() - 2));
    const QStringList ours = all.filter(marker);
    EXPECT_EQ(ours, (QStringList{marker + QStringLiteral("0"), marker + QStringLiteral("1"), marker + QStringLiteral("2"),
                                 marker + QStringLiteral("3"), marker + QStringLiteral("4")}));
    EXPECT_TRUE(sink.entriesSince(start, 0).isEmpty());
}
