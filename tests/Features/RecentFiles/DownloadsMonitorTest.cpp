#include "Features/RecentFiles/DownloadsMonitor.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/QtPrinters.h"

#include <QSemaphore>

#include <gtest/gtest.h>

#include <atomic>

using Features::RecentFiles::DownloadsMonitor;
using Features::RecentFiles::PartialDownloadName;
using Features::RecentFiles::PartialDownloadScan;

// A stored folder that is not an existing folder by its absolute path (an
// imported settings file can hold anything) is not watched.
TEST(DownloadsMonitor, AddsTheExtraFolderUnlessItIsDownloadsItselfOrNoFolderAtAll)
{
    FileTree home;
    home.write("Downloads/.keep", "");
    home.write("notes.txt", "");
    home.write("Elsewhere/.keep", "");
    home.link("Link to Downloads", home.filePath("Downloads"));
    const QString downloads = home.filePath("Downloads");
    const struct {
        std::optional<QString> extra;
        QStringList folders;
    } cases[] = {
        {std::nullopt, {downloads}},
        {downloads, {downloads}},
        {home.filePath("Link to Downloads"), {downloads}},
        {home.filePath("Elsewhere"), {downloads, home.filePath("Elsewhere")}},
        {home.filePath("Missing"), {downloads}},
        {home.filePath("notes.txt"), {downloads}},
        {QStringLiteral("Elsewhere"), {downloads}},
        {QStringLiteral("../Elsewhere"), {downloads}},
        {QString(), {downloads}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DownloadsMonitor::foldersFrom(downloads, c.extra), c.folders);
}

TEST(DownloadsMonitor, PollsOnceAtStartAndDropsAScanOvertakenByStop)
{
    std::atomic<int> scans = 0;
    std::atomic<bool> gated = true;
    QSemaphore gate;
    std::atomic<qint64> bytes = 10;
    DownloadsMonitor monitor([] { return QStringList{"/d"}; }, [] { return 0.0; },
                             [&](const QStringList&) {
                                 if (gated)
                                     gate.acquire();
                                 ++scans;
                                 return QList<PartialDownloadScan>{
                                     {"/d/a.zip.part", "d", *PartialDownloadName::classify("a.zip.part", false), bytes.load()}};
                             });
    monitor.start();
    monitor.start();
    EXPECT_TRUE(monitor.isRunning());
    monitor.stop();
    EXPECT_FALSE(monitor.isRunning());

    gated = false;
    bytes = 20;
    monitor.start();
    gate.release();
    ASSERT_TRUE(eventually([&] { return !monitor.items().isEmpty(); }));
    EXPECT_EQ(monitor.items()[0].bytes, 20);
    QCoreApplication::processEvents();
    EXPECT_EQ(scans, 2);

    monitor.stop();
    EXPECT_TRUE(monitor.items().isEmpty());
}
