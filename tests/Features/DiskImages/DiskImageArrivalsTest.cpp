#include "Features/DiskImages/DiskImageArrivals.h"
#include "Features/DiskImages/DiskImageCommands.h"
#include "Support/Eventually.h"
#include "Support/QtPrinters.h"

#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Features::DiskImages;

// The device changes come from a stand-in; Downloads is watched through
// inotify on a temporary folder.
TEST(DiskImageArrivals, OffersOnlyImagesWithAnAppThatCameAfterTheStart)
{
    QTemporaryDir downloads;
    ASSERT_TRUE(downloads.isValid());
    QFile(downloads.filePath("Old.AppImage")).open(QIODevice::WriteOnly);
    QMutex lock;
    QList<MountedImage> devices;
    std::function<void()> deviceChanged;
    DiskImageArrivals arrivals({[&] {
                                    QMutexLocker locker(&lock);
                                    return devices + DiskImageCommands::appImagesIn(downloads.path());
                                },
                                   [&](QObject*, std::function<void()> changed) { deviceChanged = std::move(changed); }, downloads.path()},
        std::chrono::milliseconds(20));
    QStringList offered;
    QObject::connect(&arrivals, &DiskImageArrivals::arrived, [&](const MountedImage& image) { offered.append(image.imagePath); });
    ASSERT_TRUE(eventually([&] { return arrivals.isReady(); }));

    {
        QMutexLocker locker(&lock);
        devices.append(MountedImage{"/home/me/Packages.iso", {"/run/media/me/PKG"}, {}, {"/run/media/me/PKG/a.deb"}});
        devices.append(MountedImage{"/home/me/Tool.iso", {"/run/media/me/TOOL"}, {"/run/media/me/TOOL/Tool.AppImage"}});
    }
    deviceChanged();
    ASSERT_TRUE(eventually([&] { return offered.size() == 1; }));
    EXPECT_EQ(offered, QStringList{"/home/me/Tool.iso"});

    QFile(downloads.filePath("New.AppImage")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(eventually([&] { return offered.size() == 2; }));
    EXPECT_EQ(offered.last(), downloads.filePath("New.AppImage"));
    QCoreApplication::processEvents();
    EXPECT_EQ(offered.size(), 2) << "nothing offered twice";
}
