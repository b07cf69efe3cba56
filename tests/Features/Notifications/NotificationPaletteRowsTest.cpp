#include "Features/Notifications/NotificationPaletteRows.h"
#include "Features/Notifications/NotificationRowCache.h"

#include <gtest/gtest.h>

using namespace Features::Notifications;

namespace {

MirroredNotification mirrored(const QString& app, const QString& title, const QString& body,
                              std::optional<QString> subtitle = std::nullopt)
{
    return {QUuid::createUuid(), QDateTime::currentDateTimeUtc(), app, title, std::move(subtitle), body, std::nullopt};
}

} // namespace

TEST(NotificationPaletteRows, EntriesAreSearchOnlyBelowTheirMatchesAndFoundByTheirText)
{
    QList<QUuid> activated;
    int shown = 0;
    const NotificationPaletteRows::Runs runs{[&shown] { ++shown; },
                                             [&activated](const MirroredNotification& entry) { activated.append(entry.id); }};
    const MirroredNotification empty = mirrored("Mail", "New message", "");
    const MirroredNotification long_ = mirrored("Chat", "Alex", QString(10000, u'x') + "tail", "Team room");
    const QList<Shell::Action> rows = NotificationPaletteRows::rows(false, {empty, long_}, runs);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).subtitle(), "Switched off; the list says how to turn it on");
    EXPECT_EQ(NotificationPaletteRows::rows(true, {}, runs).at(0).subtitle(),
              "Banners seen since Tessary started, in memory only");
    rows.at(0).run()();
    EXPECT_EQ(shown, 1);

    struct Case {
        const Shell::Action& row;
        QString subtitle;
    };
    // "Team room", a space and the body make 2000 characters.
    const Case cases[] = {{rows.at(1), "Mail"}, {rows.at(2), "Chat: " + QString(1990, u'x')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.title().toStdString());
        EXPECT_EQ(c.row.subtitle(), c.subtitle);
        EXPECT_TRUE(c.row.isSearchOnly());
        EXPECT_FALSE(c.row.remembers());
        EXPECT_EQ(c.row.scoreOffset(), -150);
        EXPECT_FALSE(c.row.matchesScatteredLetters());
        EXPECT_EQ(c.row.group(), "Notifications");
        EXPECT_TRUE(c.row.id().startsWith("notifications.entry."));
        EXPECT_EQ(c.row.id().size(), QStringLiteral("notifications.entry.").size() + 36);
    }
    EXPECT_EQ(rows.at(1).id(), "notifications.entry." + empty.id.toString(QUuid::WithoutBraces).toUpper());
    // The subtitle of the banner is searched too; nothing past the limit is.
    EXPECT_EQ(rows.at(2).keywords(), (QStringList{"Chat", "Team room"}));
    qsizetype searched = 0;
    for (const Shell::ActionSearchText& text : rows.at(2).haystack())
        searched += text.text.size();
    EXPECT_LT(searched, 2100);
    rows.at(2).run()();
    EXPECT_EQ(activated, QList<QUuid>{long_.id});
}

TEST(NotificationRowCache, KeepsARowWhileItsNotificationIsUnchanged)
{
    NotificationRowCache cache;
    MirroredNotification first = mirrored("Mail", "Lunch", "At noon");
    const MirroredNotification second = mirrored("Chat", "Alex", "Hello");
    const QList<Shell::Action> opened = cache.rows(true, {first, second}, {});
    ASSERT_EQ(opened.size(), 3);
    const QList<Shell::Action> again = cache.rows(true, {first, second}, {});
    // The same shared row, not one made anew.
    EXPECT_EQ(&again.at(1).fields(), &opened.at(1).fields());
    first.body = QStringLiteral("At one");
    const QList<Shell::Action> changed = cache.rows(true, {second, first}, {});
    EXPECT_EQ(&changed.at(1).fields(), &opened.at(2).fields());
    EXPECT_EQ(changed.at(2).subtitle(), "Mail: At one");
    EXPECT_EQ(cache.rows(false, {}, {}).size(), 1);
}
