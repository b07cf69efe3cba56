#include "Shell/MainWindow/MainDestination.h"
#include "Shell/MainWindow/MainWindowNavigation.h"

#include <gtest/gtest.h>

TEST(MainDestination, EveryPageHasOneGroupAndTheSidebarOrder)
{
    EXPECT_EQ(Shell::MainDestinations::all().size(), 18);
    QList<Shell::MainDestination> grouped;
    for (const Shell::MainDestinationGroup& group : Shell::MainDestinations::groups())
        grouped += group.destinations;
    EXPECT_EQ(grouped.size(), 18);
    EXPECT_EQ(QSet<Shell::MainDestination>(grouped.begin(), grouped.end()).size(), 18);
    EXPECT_EQ(Shell::MainDestinations::groups()[1].destinations.first(), Shell::MainDestination::storage);
    EXPECT_EQ(Shell::MainDestinations::title(Shell::MainDestination::storage), QStringLiteral("Cleanup"));
    EXPECT_EQ(Shell::MainDestinations::title(Shell::MainDestination::activity), QStringLiteral("Cleanup History"));
    EXPECT_EQ(Shell::MainDestinations::group(Shell::MainDestination::aiUsage), QStringLiteral("Developer"));
    EXPECT_EQ(Shell::MainDestinations::symbol(Shell::MainDestination::servers), QStringLiteral("server.rack"));
    for (Shell::MainDestination destination : Shell::MainDestinations::all())
        EXPECT_EQ(Shell::MainDestinations::fromRawValue(Shell::MainDestinations::rawValue(destination)), destination);
}

TEST(MainDestination, DecodingKeepsOldNamesAndNeverFails)
{
    EXPECT_EQ(Shell::MainDestinations::decode(QStringLiteral("overview")), Shell::MainDestination::storage);
    EXPECT_EQ(Shell::MainDestinations::decode(QStringLiteral("networkInspector")), Shell::MainDestination::networkInspector);
    EXPECT_EQ(Shell::MainDestinations::decode(QStringLiteral("nonsense")), Shell::MainDestination::system);
    EXPECT_FALSE(Shell::MainDestinations::fromRawValue(QStringLiteral("overview")));
}

TEST(MainWindowNavigation, CollapsedGroupsMigrateAndPersistSorted)
{
    QStringList stored{QStringLiteral("Disk"), QStringLiteral("Tools")};
    int saves = 0;
    Shell::MainWindowNavigation navigation({[&] { return stored; }, [&](const QStringList& groups) {
                                         stored = groups;
                                         ++saves;
                                     }});
    EXPECT_EQ(navigation.collapsed(), (QSet<QString>{QStringLiteral("Storage"), QStringLiteral("Tools")}));

    navigation.setDestination(Shell::MainDestination::find);
    EXPECT_EQ(stored, QStringList{QStringLiteral("Tools")});
    EXPECT_EQ(navigation.destination(), Shell::MainDestination::find);

    navigation.setGroupCollapsed(QStringLiteral("Monitor"), true);
    EXPECT_EQ(stored, (QStringList{QStringLiteral("Monitor"), QStringLiteral("Tools")}));
    navigation.setGroupCollapsed(QStringLiteral("Monitor"), true);
    EXPECT_EQ(saves, 2);
}
