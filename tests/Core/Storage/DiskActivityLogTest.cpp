#include "Core/Storage/DiskActivityLog.h"

#include "Support/StoreFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

using Core::DiskActivityEvent;
using Core::DiskActivityLog;
using ActivityKind = Core::DiskActivityEvent::Kind;

namespace {

const QDateTime monday(QDate(2026, 3, 2), QTime(0, 0), QTimeZone::utc());

Core::DiskActivityEvent eventOf(ActivityKind kind, qint64 bytes, qint64 count = 1, QDateTime date = monday)
{
    return Core::DiskActivityEvent{QUuid::createUuid(), date, kind, bytes, count, QStringLiteral("summary"), std::nullopt};
}

class DiskActivityLogFile : public testing::Test {
protected:
    QString path() const { return m_folder.filePath(QStringLiteral("disk-activity.json")); }
    QStringList filesInFolder() const { return QDir(m_folder.path()).entryList(QDir::Files); }

    QTemporaryDir m_folder;
};

} // namespace

TEST_F(DiskActivityLogFile, IgnoresEmptyActionsButAlwaysRecordsScans)
{
    Core::DiskActivityLog log(path());
    for (ActivityKind kind : {ActivityKind::cleanup, ActivityKind::uninstall, ActivityKind::compress})
        log.record(eventOf(kind, 5'000'000'000, 0));
    log.waitForSaves();
    EXPECT_TRUE(log.events().isEmpty());
    EXPECT_FALSE(QFile::exists(path()));

    log.record(eventOf(ActivityKind::scan, 0, 0));
    log.waitForSaves();
    EXPECT_EQ(log.events().size(), 1);
    EXPECT_TRUE(QFile::exists(path()));
}

TEST_F(DiskActivityLogFile, KeepsRecordingOrderAndTheNewestThousand)
{
    QList<Core::DiskActivityEvent> stored;
    for (int index = 0; index < 1200; ++index)
        stored.append(eventOf(ActivityKind::cleanup, index, 1, monday.addSecs(-index)));
    ASSERT_TRUE(writeStoreFile(path(), Core::DiskActivityLog::encode(stored)));

    Core::DiskActivityLog log(path());
    EXPECT_EQ(log.events().size(), 1200);
    const Core::DiskActivityEvent older = eventOf(ActivityKind::uninstall, 7, 1, monday.addYears(-5));
    log.record(older);
    log.waitForSaves();
    ASSERT_EQ(log.events().size(), 1000);
    EXPECT_EQ(log.events().first(), older);
    EXPECT_EQ(log.events().last(), stored.at(998));
    EXPECT_EQ(Core::DiskActivityLog(path()).events(), log.events());
}

TEST_F(DiskActivityLogFile, RoundTripsEventsPrivatelyWithAndWithoutDuration)
{
    Core::DiskActivityLog log(path());
    Core::DiskActivityEvent scan = eventOf(ActivityKind::scan, 9000, 12, monday.addMSecs(250));
    scan.duration = 12.5;
    log.record(eventOf(ActivityKind::cleanup, 500, 2, monday.addYears(-30)));
    log.record(scan);
    log.waitForSaves();
    EXPECT_EQ(storeFileMode(path()), 0600);
    const QByteArray bytes = readStoreFile(path());
    EXPECT_FALSE(bytes.contains('\n'));
    EXPECT_EQ(bytes.count("\"duration\""), 1);
    EXPECT_TRUE(bytes.contains(scan.id.toString(QUuid::WithoutBraces).toUpper().toLatin1()));
    EXPECT_EQ(Core::DiskActivityLog(path()).events(), log.events());

    log.forget();
    log.waitForSaves();
    EXPECT_EQ(readStoreFile(path()), "[]");
}

TEST_F(DiskActivityLogFile, MovesAnUndecodableFileAsideUnderANewNameEachTime)
{
    const QByteArray badKind = R"([{"id":"6F1C3F3E-5C2B-4C39-9A7E-2B3A3E5D6C7A","date":0,"kind":"cleanup","bytes":1,"count":1,"summary":""},)"
                               R"({"id":"6F1C3F3E-5C2B-4C39-9A7E-2B3A3E5D6C7B","date":0,"kind":"defrag","bytes":1,"count":1,"summary":""}])";
    ASSERT_TRUE(writeStoreFile(path(), badKind));
    EXPECT_TRUE(Core::DiskActivityLog(path()).events().isEmpty());
    ASSERT_TRUE(writeStoreFile(path(), "{not json"));
    Core::DiskActivityLog log(path());
    EXPECT_TRUE(log.events().isEmpty());
    EXPECT_EQ(filesInFolder().size(), 2);
    log.record(eventOf(ActivityKind::cleanup, 1));
    log.waitForSaves();
    QList<QByteArray> contents;
    for (const QString& name : filesInFolder())
        contents.append(readStoreFile(m_folder.filePath(name)));
    EXPECT_TRUE(contents.contains(badKind));
    EXPECT_TRUE(contents.contains("{not json"));
}

TEST_F(DiskActivityLogFile, AnEmptyListLoadsEmptyAndStays)
{
    ASSERT_TRUE(writeStoreFile(path(), "[]"));
    EXPECT_TRUE(Core::DiskActivityLog(path()).events().isEmpty());
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("disk-activity.json")});
}

TEST(DiskActivityLog, CountsOnlyCleanupsAndUninstallsAsGivenBack)
{
    QTemporaryDir folder;
    Core::DiskActivityLog log(folder.filePath(QStringLiteral("disk-activity.json")));
    log.record(eventOf(ActivityKind::cleanup, 500));
    log.record(eventOf(ActivityKind::uninstall, 300));
    log.record(eventOf(ActivityKind::compress, 1000));
    log.record(eventOf(ActivityKind::scan, 9000));
    EXPECT_EQ(log.totalGivenBack(), 800);
    log.waitForSaves();
}

TEST(DiskActivityLog, GroupsSpaceGivenBackByWeekWithTheStartInsideAndTheEndOutside)
{
    const QTimeZone zone = QTimeZone::utc();
    EXPECT_TRUE(Core::DiskActivityLog::weekly({}, 0, monday, Qt::Monday, zone).isEmpty());
    EXPECT_TRUE(Core::DiskActivityLog::weekly({}, -1, monday, Qt::Monday, zone).isEmpty());

    const QDateTime endingAt = monday.addDays(2); // a Wednesday
    const QList<Core::DiskActivityEvent> events{eventOf(ActivityKind::uninstall, 10, 1, monday),
        eventOf(ActivityKind::uninstall, 20, 1, monday.addDays(-7)), eventOf(ActivityKind::cleanup, 30, 1, monday.addSecs(-1)),
        eventOf(ActivityKind::compress, 40, 1, monday.addDays(1)), eventOf(ActivityKind::cleanup, 50, 1, monday.addDays(5))};
    const auto weeks = Core::DiskActivityLog::weekly(events, 4, endingAt, Qt::Monday, zone);
    ASSERT_EQ(weeks.size(), 4);
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(weeks.at(index).start, monday.addDays(7 * (index - 3)));
    EXPECT_TRUE(weeks.at(0).byKind.isEmpty());
    EXPECT_TRUE(weeks.at(1).byKind.isEmpty());
    EXPECT_EQ(weeks.at(2).byKind, (QMap<ActivityKind, qint64>{{ActivityKind::uninstall, 20}, {ActivityKind::cleanup, 30}}));
    // After endingAt but inside the current week still counts.
    EXPECT_EQ(weeks.at(3).byKind, (QMap<ActivityKind, qint64>{{ActivityKind::uninstall, 10}, {ActivityKind::cleanup, 50}}));

    const auto sundayWeeks = Core::DiskActivityLog::weekly(events, 1, endingAt, Qt::Sunday, zone);
    EXPECT_EQ(sundayWeeks.at(0).start, monday.addDays(-1));
    // Sunday's last second now belongs to the same week as Monday.
    EXPECT_EQ(sundayWeeks.at(0).byKind, (QMap<ActivityKind, qint64>{{ActivityKind::uninstall, 10}, {ActivityKind::cleanup, 80}}));
}
