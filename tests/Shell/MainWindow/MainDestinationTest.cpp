#include "Shell/MainWindow/MainDestination.h"
#include "Shell/MainWindow/MainWindowNavigation.h"

#include <gtest/gtest.h>

TEST(MainDestination, EveryPageHasOneGroupAndTheSidebarOrder)
{
    EXPECT_EQ(MainDestinations::all().size(), 18);
    QList<MainDestination> grouped;
    for (const MainDestinationGroup& group : MainDestinations::groups())
        grouped += group.destinations;
    EXPECT_EQ(grouped.size(), 18);
    EXPECT_EQ(QSet<MainDestination>(grouped.begin(), grouped.end()).size(), 18);
    EXPECT_EQ(MainDestinations::groups()[1].destinations.first(), MainDestination::storage);
    EXPECT_EQ(MainDestinations::title(MainDestination::storage), QStringLiteral("Cleanup"));
    EXPECT_EQ(MainDestinations::title(MainDestination::activity), QStringLiteral("Cleanup History"));
    EXPECT_EQ(MainDestinations::group(MainDestination::aiUsage), QStringLiteral("Developer"));
    EXPECT_EQ(MainDestinations::symbol(MainDestination::servers), QStringLiteral("server.rack"));
    for (MainDestination destination : MainDestinations::all())
        EXPECT_EQ(MainDestinations::fromRawValue(MainDestinations::rawValue(destination)), destination);
}

TEST(MainDestination, DecodingKeepsOldNamesAndNeverFails)
{
    EXPECT_EQ(MainDestinations::decode(QStringLiteral("overview")), MainDestination::storage);
    EXPECT_EQ(MainDestinations::decode(QStringLiteral("networkInspector")), MainDestination::networkInspector);
    EXPECT_EQ(MainDestinations::decode(QStringLiteral("nonsense")), MainDestination::system);
    EXPECT_FALSE(MainDestinations::fromRawValue(QStringLiteral("overview")));
}

TEST(MainWindowNavigation, CollapsedGroupsMigrateAndPersistSorted)
{
    QStringList stored{QStringLiteral("Disk"), QStringLiteral("Tools")};
    int saves = 0;
    MainWindowNavigation navigation({[&] { return stored; }, [&](const QStringList& groups) {
                                         stored = groups;
                                         ++saves;
                                     }});
    EXPECT_EQ(navigation.collapsed(), (QSet<QString>{QStringLiteral("Storage"), QStringLiteral("Tools")}));

    navigation.setDestination(MainDestination::find);
    EXPECT_EQ(stored, QStringList{QStringLiteral("Tools")});
    EXPECT_EQ(navigation.destination(), MainDestination::find);

    navigation.setGroupCollapsed(QStringLiteral("Monitor"), true);
    EXPECT_EQ(stored, (QStringList{QStringLiteral("Monitor"), QStringLiteral("Tools")}));
    navigation.setGroupCollapsed(QStringLiteral("Monitor"), true);
    EXPECT_EQ(saves, 2);
}
