#include "Features/Uninstaller/AppsListModel.h"

#include <gtest/gtest.h>

using Features::Uninstaller::AppFootprint;
using Features::Uninstaller::AppsListModel;
using Features::Uninstaller::InstalledApp;

namespace {

InstalledApp app(const char* name, const char* path, const char* id = "org.example.App")
{
    InstalledApp installed;
    installed.desktopID = QString::fromLatin1(id);
    installed.name = QString::fromLatin1(name);
    installed.path = QString::fromLatin1(path);
    return installed;
}

AppFootprint footprint(const char* id, std::optional<qint64> bundle, qint64 outside)
{
    AppFootprint measured;
    measured.desktopID = QString::fromLatin1(id);
    measured.bundleBytes = bundle;
    measured.outsideBytes = outside;
    return measured;
}

QStringList namesOf(const QList<InstalledApp>& apps)
{
    QStringList names;
    for (const InstalledApp& installed : apps)
        names.append(installed.name);
    return names;
}

} // namespace

TEST(AppsListModel, SizeOrderPutsMeasuredLargestFirstThenTheRestByName)
{
    const QList<InstalledApp> apps{app("zeta", "/z"), app("Beta", "/b"), app("alpha", "/a"), app("Big", "/g"),
        app("small", "/s"), app("apple", "/p")};
    const QHash<QString, AppFootprint> footprints{{"/g", footprint("g", 2'000'000'000, 0)},
        {"/s", footprint("s", 500'000'000, 0)}, {"/b", footprint("b", 100, 0)}, {"/p", footprint("p", 60, 40)}};
    EXPECT_EQ(namesOf(AppsListModel::visibleApps(apps, footprints, {}, AppsListModel::Order::size)),
        (QStringList{"Big", "small", "Beta", "apple", "alpha", "zeta"}));
    EXPECT_EQ(namesOf(AppsListModel::visibleApps(apps, footprints, QStringLiteral("A"), AppsListModel::Order::name)),
        (QStringList{"zeta", "Beta", "alpha", "small", "apple"}));
}

TEST(AppsListModel, SummaryCountsSharedDataOnce)
{
    EXPECT_FALSE(AppsListModel::summary({}).has_value());
    const QHash<QString, AppFootprint> footprints{{"/one", footprint("org.example.A", 100, 1000)},
        {"/two", footprint("org.example.A", 200, 1000)}, {"/three", footprint("org.example.B", std::nullopt, 5)}};
    EXPECT_EQ(AppsListModel::summary(footprints), (AppsListModel::Summary{300, 1005, 1305}));
}

TEST(AppsListModel, Words)
{
    EXPECT_EQ(AppsListModel::subtitle(80, true, 12, 80), QStringLiteral("Measuring 12 of 80"));
    EXPECT_EQ(AppsListModel::subtitle(80, false, 80, 80), QStringLiteral("80 apps"));
    EXPECT_EQ(AppsListModel::subtitle(1, false, 0, 0), QStringLiteral("1 app"));
    EXPECT_EQ(AppsListModel::subtitle(0, false, 0, 0), QStringLiteral("0 apps"));
    EXPECT_FALSE(AppsListModel::stagingMessage(0).has_value());
    EXPECT_EQ(AppsListModel::stagingMessage(1), QStringLiteral("1 cache added to Cleanup. Review them in the bar below."));
    EXPECT_EQ(AppsListModel::stagingMessage(2), QStringLiteral("2 caches added to Cleanup. Review them in the bar below."));
    EXPECT_EQ(AppsListModel::cachesEntryTitle(std::nullopt), QStringLiteral("Add Caches to Cleanup"));
    EXPECT_EQ(AppsListModel::outsideSentence(footprint("x", 1, 0)), QStringLiteral("Everything is inside the app."));
    EXPECT_EQ(AppsListModel::outsideSentence(footprint("x", 1, 1'200'000)),
        QStringLiteral("1.2 MB of it lives outside the app."));
}
