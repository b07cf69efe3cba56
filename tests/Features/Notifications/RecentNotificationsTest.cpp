#include "Features/Notifications/RecentNotifications.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Features::Notifications;

namespace {

const QDateTime recordingStart = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);

ParsedBanner keylessBanner(const QString& title, const QString& body = QStringLiteral("Body"))
{
    return {std::nullopt, QStringLiteral("Mail"), title, std::nullopt, body};
}

ParsedBanner keyedBanner(const QString& key)
{
    return {key, QStringLiteral("Chat"), QStringLiteral("Message ") + key, std::nullopt, QString()};
}

} // namespace

TEST(RecentNotifications, AKeylessRepeatCountsAgainAfterTenSeconds)
{
    struct Case {
        qint64 laterBy;
        std::optional<QString> subtitle;
        QString body;
        int recorded;
    };
    const Case cases[] = {
        {9, std::nullopt, "Body", 0},
        {9, QString("Another subtitle"), "Body", 0},
        {9, std::nullopt, "Other body", 1},
        {10, std::nullopt, "Body", 1},
        {-3, std::nullopt, "Body", 0},
    };
    for (const Case& c : cases) {
        RecentNotifications list;
        ASSERT_EQ(list.record({keylessBanner("Lunch")}, recordingStart), 1);
        ParsedBanner again = keylessBanner("Lunch", c.body);
        again.subtitle = c.subtitle;
        EXPECT_EQ(list.record({again}, recordingStart.addSecs(c.laterBy)), c.recorded) << c.laterBy << " s, " << c.body.toStdString();
    }
}

TEST(RecentNotifications, KeepsTheNewestFiftyNewestFirstAndTrimsSeenKeys)
{
    RecentNotifications list;
    int next = 0;
    auto ids = [&next] { return QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-%1}").arg(++next, 12, 10, QLatin1Char('0'))); };
    // A above B in one batch: B ends on top.
    EXPECT_EQ(list.record({keyedBanner("A"), keyedBanner("B"), keyedBanner("A")}, recordingStart, ids), 2);
    EXPECT_EQ(list.entries[0].key, "B");
    EXPECT_EQ(list.entries[1].key, "A");

    QList<ParsedBanner> many;
    for (int i = 0; i < 49; ++i)
        many.append(keyedBanner(QString::number(i)));
    // The 51st entry pushes the oldest out.
    EXPECT_EQ(list.record(many, recordingStart, ids), 49);
    ASSERT_EQ(list.entries.size(), 50);
    EXPECT_EQ(list.entries.back().key, "B");
    EXPECT_EQ(list.record({keyedBanner("newest")}, recordingStart, ids), 1);
    ASSERT_EQ(list.entries.size(), 50);
    EXPECT_EQ(list.entries.front().key, "newest");
    EXPECT_EQ(list.entries.back().key, "0");

    // Marking adds keys without trimming; the next recording trims from the oldest.
    QList<ParsedBanner> seen;
    for (int i = 0; i < 200; ++i)
        seen.append(keyedBanner(QStringLiteral("seen") + QString::number(i)));
    list.markSeen(seen);
    EXPECT_EQ(list.seenKeys.size(), 252);
    list.record({keyedBanner("fresh")}, recordingStart, ids);
    EXPECT_EQ(list.seenKeys.size(), 200);
    EXPECT_EQ(list.seenKeys.back(), "fresh");
    EXPECT_FALSE(list.seenKeys.contains("A"));
    // Its key gone, an old banner counts as new again.
    EXPECT_EQ(list.record({keyedBanner("A")}, recordingStart, ids), 1);
}

TEST(RecentNotifications, RemovingLeavesTheKeySeen)
{
    RecentNotifications list;
    list.record({keyedBanner("A"), keylessBanner("Lunch")}, recordingStart);
    const QUuid removed = list.entries[1].id;
    list.remove(removed);
    ASSERT_EQ(list.entries.size(), 1);
    EXPECT_EQ(list.entries[0].title, "Lunch");
    EXPECT_EQ(list.record({keyedBanner("A")}, recordingStart.addSecs(60)), 0);
}
