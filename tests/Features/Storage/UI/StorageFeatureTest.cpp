#include "Features/Storage/UI/StorageFeature.h"

#include "Features/Storage/Scan/StorageService.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Storage/UI/FindPageView.h"
#include "Core/FileSearch/FoundFile.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/MainWindow/MainDestination.h"

#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "Support/FileTree.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <memory>

using namespace Features::Storage;
using Shell::MainDestination;

namespace {

// The storage pages over a home folder of the test's own, with its caches
// and data inside it and the support folder beside it.
class StorageModule : public testing::Test {
protected:
    StorageModule()
    {
        m_home.write(QStringLiteral(".cache/app/blob"), QByteArray(4096, 'b'));
        m_environment.set("HOME", QFile::encodeName(home()));
        m_environment.set("XDG_CACHE_HOME", QFile::encodeName(home() + QStringLiteral("/.cache")));
        m_environment.set("XDG_DATA_HOME", QFile::encodeName(home() + QStringLiteral("/.local/share")));
        m_environment.set("XDG_CONFIG_HOME", QFile::encodeName(home() + QStringLiteral("/.config")));
    }

    QString home() const { return QFileInfo(m_home.path()).canonicalFilePath(); }

    const Shell::Contributions::Page* page(MainDestination destination)
    {
        return m_features.contributions().page(destination);
    }

    bool storageLists(const QString& path) const
    {
        const QList<ReclaimableItem>& items = m_storage.storageIfMade()->items();
        return std::any_of(items.cbegin(), items.cend(), [&path](const ReclaimableItem& item) { return item.path == path; });
    }

    FileTree m_home;
    ScopedEnvironment m_environment;
    TemporaryHome m_support;
    Platform::Fake::FakeBackends m_fakes;
    FeatureTestContext m_features{m_fakes};
    StorageFeature& m_storage = m_features.install<StorageFeature>(m_fakes);
};

} // namespace

TEST_F(StorageModule, BringsTheStoragePagesAndMakesNothingBeforeOneIsShown)
{
    for (MainDestination destination : {MainDestination::storage, MainDestination::activity, MainDestination::duplicates,
                                        MainDestination::find, MainDestination::space}) {
        const Shell::Contributions::Page* brought = page(destination);
        ASSERT_TRUE(brought && brought->make) << Shell::MainDestinations::rawValue(destination).toStdString();
        // Only the Cleanup and Space pages have long work to stop.
        EXPECT_EQ(bool(brought->cancel), destination == MainDestination::storage || destination == MainDestination::space);
    }

    // Closing the main window with no storage page shown made nothing.
    page(MainDestination::storage)->cancel();
    page(MainDestination::space)->cancel();
    EXPECT_EQ(m_storage.storageIfMade(), nullptr);
    EXPECT_EQ(m_storage.spaceIfMade(), nullptr);
}

TEST_F(StorageModule, ClosingTheMainWindowStopsAScan)
{
    std::unique_ptr<QWidget> view(page(MainDestination::storage)->make().view);
    StorageService* service = m_storage.storageIfMade();
    ASSERT_TRUE(service);
    service->scanAll();
    ASSERT_TRUE(service->isScanningAll());
    page(MainDestination::storage)->cancel();
    EXPECT_FALSE(service->isScanning());
    EXPECT_FALSE(service->isScanningAll());
    service->waitForBackgroundWork();
}

TEST_F(StorageModule, WhatACleanupMovedLeavesTheScansLists)
{
    StorageService& service = m_storage.storage();
    service.scan();
    ASSERT_TRUE(eventually([&] { return !service.isScanning(); }));
    const QString cache = home() + QStringLiteral("/.cache");
    ASSERT_TRUE(storageLists(cache));

    ASSERT_TRUE(m_storage.stage().stage({cache, QStringLiteral("Cleanup"), 4096, ReclaimableItem::Safety::regenerates, {}, {}}));
    m_storage.stage().moveAllToTrash();
    EXPECT_FALSE(storageLists(cache));
}

TEST_F(StorageModule, TheFindPageRevealsThroughTheDesktopsFileManager)
{
    std::unique_ptr<QWidget> view(page(MainDestination::find)->make().view);
    auto* find = qobject_cast<FindPageView*>(view.get());
    ASSERT_TRUE(find);
    const QString file = home() + QStringLiteral("/.cache/app/blob");
    find->reveal(file);
    EXPECT_EQ(m_fakes.desktop().fileManager().revealed, QStringList{file});
}


// Copy Path writes through the platform's clipboard, as the application's own
// write: what the clipboard offers is the path, at once.
TEST_F(StorageModule, FindsCopyPathWritesThroughTheApplicationsClipboard)
{
    std::unique_ptr<QWidget> view(page(MainDestination::find)->make().view);
    auto* find = qobject_cast<FindPageView*>(view.get());
    ASSERT_TRUE(find);
    const QString path = home() + QStringLiteral("/.cache/app/blob");
    Core::FoundFile file;
    file.url = QUrl::fromLocalFile(path);
    std::unique_ptr<QMenu> menu(find->contextMenu(file, nullptr));
    QAction* copy = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QLatin1String("Copy Path"))
            copy = action;
    ASSERT_TRUE(copy);
    copy->trigger();
    Platform::Fake::FakePasteboard& pasteboard = m_fakes.clipboard().pasteboard();
    EXPECT_EQ(pasteboard.text(), path);
    EXPECT_EQ(pasteboard.offer().text, path);
}
