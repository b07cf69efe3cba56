#include "Features/Uninstaller/UI/AppsListView.h"

#include "Features/Storage/Stage/CleanupRules.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Uninstaller/AppFootprintService.h"
#include "Features/Uninstaller/UI/AppInspector.h"
#include "Features/Uninstaller/UninstallerService.h"
#include "Platform/Applications/Fake/FakeAppQuit.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Storage/Fake/FakeTrash.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "Features/Uninstaller/UninstallerFixtureHome.h"

#include <gtest/gtest.h>

using namespace Features::Uninstaller;

namespace {

AppLeftover measuredItem(const QString& path, AppLeftover::Kind kind, qint64 bytes)
{
    AppLeftover item = AppLeftover::at(path, kind);
    item.bytes = bytes;
    return item;
}

} // namespace

TEST(AppsListView, ListsByFootprintStagesCachesAndSaysSo)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString root = home.path();
    const QList<InstalledApp> apps{
        UninstallerFixtureHome::appAt(QStringLiteral("org.example.Small"), QStringLiteral("small"), root + QStringLiteral("/Applications/Small.AppImage")),
        UninstallerFixtureHome::appAt(QStringLiteral("org.example.Large"), QStringLiteral("Large"), root + QStringLiteral("/Applications/Large.AppImage")),
    };
    const QHash<QString, QList<AppLeftover>> items{
        {apps[0].path, {measuredItem(apps[0].path, AppLeftover::Kind::application, 500)}},
        {apps[1].path, {measuredItem(apps[1].path, AppLeftover::Kind::application, 2000),
                           measuredItem(root + QStringLiteral("/.cache/large"), AppLeftover::Kind::cache, 300),
                           measuredItem(root + QStringLiteral("/.cache/Large"), AppLeftover::Kind::cache, 100)}},
    };
    Platform::Fake::FakeRunningApplications running;
    Platform::Fake::FakeAppQuit quit;
    Platform::Fake::FakeTrash trash;
    UninstallerService service({[apps] { return apps; }, [](const InstalledApp&) { return QList<AppLeftover>{}; }, {}, running, quit, trash});
    AppFootprintService footprints([items](const InstalledApp& app, const std::function<bool()>&) {
        return std::optional(AppFootprint::aggregate(app.desktopID, std::nullopt, items.value(app.path), 0));
    });
    Features::Storage::CleanupStage stage(Features::Storage::CleanupRules(root, {}, {}, {}));
    AppsListView view({service, footprints, stage, {}, {}, {}});

    view.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return footprints.footprints().size() == 2 && !footprints.isMeasuring(); }, 5000));
    EXPECT_EQ(view.windowTitle(), QStringLiteral("2 apps"));
    ASSERT_EQ(view.list()->topLevelItemCount(), 2);
    EXPECT_TRUE(view.list()->topLevelItem(0)->text(0).startsWith(QStringLiteral("Large")));
    EXPECT_EQ(view.selectedApp()->desktopID, QStringLiteral("org.example.Large")) << "the first row stands for the choice";

    view.resize(700, 500);
    view.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.showsBars(); }, 2000)) << "a list narrower than 480 beside the inspector has no bars";
    view.resize(1000, 500);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.showsBars(); }, 2000));

    view.choose(apps[0].path);
    const QList<QWidget*> shown = view.findChildren<QWidget*>();
    EXPECT_EQ(std::count_if(shown.cbegin(), shown.cend(),
                  [](const QWidget* widget) { return dynamic_cast<const AppInspector*>(widget) && widget->isVisible(); }),
        1)
        << "the inspector of an earlier choice is out of sight at once";
    view.stageCaches(apps[1]);
    EXPECT_EQ(view.stagedNote(), QStringLiteral("2 caches added to Cleanup. Review them in the bar below."));
    EXPECT_EQ(stage.items().size(), 2);
    view.stageCaches(apps[1]);
    EXPECT_EQ(stage.items().size(), 2) << "one entry per item however often it is staged";
    view.stageCaches(apps[0]);
    EXPECT_FALSE(view.stagedNote()) << "an app without caches clears the message";

    view.setSearch(QStringLiteral("SMALL"));
    ASSERT_EQ(view.list()->topLevelItemCount(), 1);
    EXPECT_EQ(view.selectedApp()->desktopID, QStringLiteral("org.example.Small"));
    view.choose(apps[1].path);
    EXPECT_EQ(view.selectedApp()->desktopID, QStringLiteral("org.example.Large")) << "a chosen app stays chosen while the search hides it";
}
