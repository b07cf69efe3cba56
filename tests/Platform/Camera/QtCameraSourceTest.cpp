#include "Platform/Camera/QtCameraSource.h"
#include "Support/BuildPaths.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/MappedLibrary.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

using Platform::Linux::QtCameraSource;

// Qt Multimedia comes with the module, at the first listing; a module that
// cannot be opened leaves no camera rather than a failure.
TEST(QtCameraSource, OpensItsModuleAtTheFirstRequest)
{
    {
        QtCameraSource missing(QStringLiteral("/sys"), QDir::temp().filePath(QStringLiteral("no-such-camera-module.so")));
        std::optional<QList<Platform::CameraDevice>> devices;
        std::optional<bool> running;
        missing.findDevices([&](QList<Platform::CameraDevice> found) { devices = found; });
        missing.start(QStringLiteral("/dev/video0"), [&](bool runs) { running = runs; });
        ASSERT_TRUE(eventually([&] { return devices.has_value() && running.has_value(); }, 5000));
        EXPECT_TRUE(devices->isEmpty());
        EXPECT_FALSE(*running);
    }
    if (mapsLibrary("libQt6Multimedia.so"))
        GTEST_SKIP() << "an earlier test in this process opened the module already";
    QtCameraSource source(QStringLiteral("/sys"), cameraModule());
    bool stopped = false;
    source.stop([&] { stopped = true; });
    ASSERT_TRUE(eventually([&] { return stopped; }, 5000));
    EXPECT_FALSE(mapsLibrary("libQt6Multimedia.so")) << "stopping what never ran opens nothing";
    std::optional<QList<Platform::CameraDevice>> devices;
    source.findDevices([&](QList<Platform::CameraDevice> found) { devices = found; });
    ASSERT_TRUE(eventually([&] { return devices.has_value(); }, 15000));
    EXPECT_TRUE(mapsLibrary("libQt6Multimedia.so"));
}

TEST(QtCameraSource, ABuiltInCameraIsOnAFixedUsbPortOrNotOnUsb)
{
    // A sysfs tree as the kernel lays it out: class links into the devices tree.
    FileTree sysfs;
    const QString usb = QStringLiteral("devices/pci0000:00/0000:00:14.0/usb1");
    sysfs.write(usb + "/1-5/removable", "fixed\n");
    sysfs.link(usb + "/1-5/subsystem", sysfs.filePath("bus/usb"));
    sysfs.write(usb + "/1-5/1-5:1.0/video4linux/video0/name", "Integrated Camera\n");
    sysfs.write(usb + "/1-2/removable", "removable\n");
    sysfs.link(usb + "/1-2/subsystem", sysfs.filePath("bus/usb"));
    sysfs.write(usb + "/1-2/1-2:1.0/video4linux/video2/name", "USB Camera\n");
    sysfs.write("devices/platform/vivid.0/video4linux/video4/name", "vivid\n");
    QDir().mkpath(sysfs.filePath("bus/usb"));
    const struct {
        const char* node;
        const char* device;
        bool builtIn;
    } cases[] = {
        {"video0", "/1-5/1-5:1.0", true},
        {"video2", "/1-2/1-2:1.0", false},
        {"video4", nullptr, true},
    };
    for (const auto& example : cases) {
        const QString device = example.device ? usb + QLatin1String(example.device) : QStringLiteral("devices/platform/vivid.0");
        const QString node = device + "/video4linux/" + QLatin1String(example.node);
        sysfs.link(QStringLiteral("class/video4linux/%1").arg(QLatin1String(example.node)), sysfs.filePath(node));
        sysfs.link(node + "/device", sysfs.filePath(device));
        EXPECT_EQ(QtCameraSource::isBuiltIn(sysfs.path(), QLatin1String(example.node)), example.builtIn) << example.node;
    }
    EXPECT_EQ(QtCameraSource::nodeOf(sysfs.path(), QStringLiteral("/dev/video2"), {}), QStringLiteral("video2"));
    EXPECT_EQ(QtCameraSource::nodeOf(sysfs.path(), QStringLiteral("3"), QStringLiteral("USB Camera")),
              QStringLiteral("video2"));
    EXPECT_EQ(QtCameraSource::nodeOf(sysfs.path(), QStringLiteral("3"), QStringLiteral("Nothing")), QString());
}

TEST(QtCameraSource, StartsAndStopsARealCamera)
{
    const int node = ::open("/dev/video0", O_RDWR | O_CLOEXEC);
    if (node < 0)
        GTEST_SKIP() << "/dev/video0 does not open here, so there is no camera to start";
    ::close(node);

    QtCameraSource source(QStringLiteral("/sys"), cameraModule());
    std::optional<QList<Platform::CameraDevice>> devices;
    source.findDevices([&](QList<Platform::CameraDevice> found) { devices = found; });
    ASSERT_TRUE(eventually([&] { return devices.has_value(); }, 15000));
    ASSERT_FALSE(devices->isEmpty());

    std::optional<bool> running;
    int frames = 0;
    QObject::connect(&source, &Platform::CameraSource::frameArrived, [&](const QImage& frame) {
        if (!frame.isNull())
            ++frames;
    });
    source.start(devices->first().id, [&](bool runs) { running = runs; });
    ASSERT_TRUE(eventually([&] { return running.has_value(); }, 15000));
    ASSERT_TRUE(*running);
    EXPECT_TRUE(eventually([&] { return frames > 0; }, 10000));

    bool stopped = false;
    source.stop([&] { stopped = true; });
    EXPECT_TRUE(eventually([&] { return stopped; }, 10000));
}
