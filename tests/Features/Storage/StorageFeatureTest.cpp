#include "Features/Storage/StorageFeature.h"

#include "Features/Storage/Activity/DiskActivityLog.h"
#include "Features/Storage/Scan/AppRegistry.h"
#include "Features/Storage/Scan/StorageService.h"
#include "Shell/Contributions.h"

#include "Support/FileTree.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Features::Storage;

TEST(StorageFeature, ClosingTheMainWindowStopsAScanAndIsHarmlessWithoutOne)
{
    FileTree home;
    home.write(QStringLiteral(".cache/app/blob"), QByteArray(4096, 'b'));
    QTemporaryDir support;
    DiskActivityLog log(support.filePath(QStringLiteral("disk-activity.json")));
    StorageService service({HomePlaces::under(home.path()), home.filePath(QStringLiteral("Downloads")), {},
        SnapshotStore(support.path()), &log, nullptr, nullptr, {}});
    StorageService* given = nullptr;
    Shell::Contributions contributions;
    StorageFeature::registerWith(contributions, [&given] { return given; });
    const Shell::Contributions::Page* page = contributions.page(Shell::MainDestination::storage);
    ASSERT_TRUE(page && page->cancel);

    page->cancel();
    given = &service;
    service.scanAll();
    ASSERT_TRUE(service.isScanningAll());
    page->cancel();
    EXPECT_FALSE(service.isScanning());
    EXPECT_FALSE(service.isScanningAll());
    service.waitForBackgroundWork();
}

TEST(StorageFeature, RegistersEveryPageItIsGivenAndStopsScansOnlyFromCleanup)
{
    Shell::Contributions contributions;
    int made = 0;
    const auto maker = [&made] {
        ++made;
        return Shell::MainPage{};
    };
    StorageFeature::registerWith(contributions, [] { return static_cast<StorageService*>(nullptr); },
                                 {{Shell::MainDestination::storage, maker}, {Shell::MainDestination::activity, maker}});
    const Shell::Contributions::Page* cleanup = contributions.page(Shell::MainDestination::storage);
    const Shell::Contributions::Page* activity = contributions.page(Shell::MainDestination::activity);
    ASSERT_TRUE(cleanup && activity && cleanup->make && activity->make);
    EXPECT_TRUE(cleanup->cancel);
    EXPECT_FALSE(activity->cancel);
    cleanup->make();
    activity->make();
    EXPECT_EQ(made, 2);
}
