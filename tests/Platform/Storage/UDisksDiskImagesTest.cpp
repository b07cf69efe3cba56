#include "Platform/Storage/UDisksDiskImages.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/QtPrinters.h"
#include "Support/RequireServer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <future>

using Platform::Linux::UDisksDiskImages;
using Platform::LoopDevice;

namespace {

using ImagesInterfaces = QMap<QString, QVariantMap>;
using ImagesObjects = QMap<QDBusObjectPath, ImagesInterfaces>;

QByteArray imagesBytes(const QString& path)
{
    return QFile::encodeName(path) + '\0';
}

// udisks2 as far as loop devices go: one loop of another user's, and any
// file handed to LoopSetup becomes a loop whose own block device holds a
// file system, mounted under /run/media/me.
class ImagesStandIn : public QDBusVirtualObject {
public:
    struct Loop {
        QString object;
        QString backing;
        uint uid;
        QList<QByteArray> mountPoints;
    };

    QMutex lock;
    QList<Loop> loops{{"/org/freedesktop/UDisks2/block_devices/loop0", "/srv/other.iso", 1001, {imagesBytes("/run/media/other/OTHER")}}};
    QStringList calls;
    bool busy = false;
    bool answersBare = false; // GetManagedObjects answered with no arguments

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        QMutexLocker locker(&lock);
        calls.append(message.member() + u' ' + message.path());
        const QString member = message.member();
        if (member == "GetManagedObjects" && answersBare) {
            connection.send(message.createReply());
        } else if (member == "GetManagedObjects") {
            ImagesObjects objects;
            objects.insert(QDBusObjectPath("/org/freedesktop/UDisks2/drives/Stick"), {{"org.freedesktop.UDisks2.Drive", {{"Ejectable", true}}}});
            for (const Loop& loop : std::as_const(loops))
                objects.insert(QDBusObjectPath(loop.object),
                    {{"org.freedesktop.UDisks2.Block", {{"Size", qulonglong(4096)}}},
                        {"org.freedesktop.UDisks2.Loop", {{"BackingFile", imagesBytes(loop.backing)}, {"SetupByUID", loop.uid}}},
                        {"org.freedesktop.UDisks2.Filesystem", {{"MountPoints", QVariant::fromValue(loop.mountPoints)}}}});
            connection.send(message.createReply(QVariant::fromValue(objects)));
        } else if (member == "LoopSetup") {
            const auto descriptor = qvariant_cast<QDBusUnixFileDescriptor>(message.arguments().value(0));
            const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().value(1));
            if (!options.value("read-only").toBool()) {
                connection.send(message.createErrorReply("org.freedesktop.UDisks2.Error.Failed", "Writable"));
                return true;
            }
            const QString backing = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(descriptor.fileDescriptor())).symLinkTarget();
            const QString object = QStringLiteral("/org/freedesktop/UDisks2/block_devices/loop%1").arg(loops.size());
            loops.append({object, backing, uint(::getuid()), {}});
            connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(object))));
        } else if (member == "Mount") {
            for (Loop& loop : loops)
                if (loop.object == message.path())
                    loop.mountPoints = {imagesBytes("/run/media/me/DEMO")};
            connection.send(message.createReply(QStringLiteral("/run/media/me/DEMO")));
        } else if (member == "Unmount" && busy) {
            connection.send(message.createErrorReply("org.freedesktop.UDisks2.Error.DeviceBusy", "Error unmounting /dev/loop1: target is busy"));
        } else {
            connection.send(message.createReply());
        }
        return true;
    }
};

class UDisksDiskImagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_SERVER(bus);
        qDBusRegisterMetaType<ImagesInterfaces>();
        qDBusRegisterMetaType<ImagesObjects>();
        qDBusRegisterMetaType<QList<QByteArray>>();
        server = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-udisks-images"));
        ASSERT_TRUE(server.registerVirtualObject("/org/freedesktop/UDisks2", &udisks, QDBusConnection::SubPath));
        ASSERT_TRUE(server.registerService("org.freedesktop.UDisks2"));
    }
    void TearDown() override
    {
        server.unregisterObject("/org/freedesktop/UDisks2");
        QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-udisks-images"));
    }

    // Off this thread, as the app calls it, while this one serves.
    template <typename Call>
    auto offThread(Call call)
    {
        auto future = std::async(std::launch::async, std::move(call));
        eventually([&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000);
        return future.get();
    }

    PrivateBus bus;
    QDBusConnection server{QString()};
    ImagesStandIn udisks;
};

} // namespace

TEST_F(UDisksDiskImagesTest, SetsUpReadOnlyMountsListsAndReleasesAnImage)
{
    QTemporaryFile image;
    ASSERT_TRUE(image.open());
    UDisksDiskImages images(bus.address());
    const std::chrono::milliseconds timeout{5000};

    const auto loop = offThread([&] { return images.setUpLoop(image.fileName(), timeout); });
    ASSERT_TRUE(loop) << loop.error().toStdString();
    EXPECT_EQ(*loop, "/org/freedesktop/UDisks2/block_devices/loop1");
    const auto point = offThread([&] { return images.mount(*loop, timeout); });
    ASSERT_TRUE(point);
    EXPECT_EQ(*point, "/run/media/me/DEMO");

    const auto listed = offThread([&] { return images.loopDevices(timeout); });
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 2) << "the drive is no loop";
    EXPECT_EQ(listed->at(0), (LoopDevice{"/org/freedesktop/UDisks2/block_devices/loop0", "/srv/other.iso", 1001,
                                 {{"/org/freedesktop/UDisks2/block_devices/loop0", {"/run/media/other/OTHER"}}}}));
    EXPECT_EQ(listed->at(1), (LoopDevice{*loop, QFileInfo(image.fileName()).canonicalFilePath(), qint64(::getuid()), {{*loop, {"/run/media/me/DEMO"}}}}));

    udisks.busy = true;
    const auto refused = offThread([&] { return images.unmount(*loop, timeout); });
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "Error unmounting /dev/loop1: target is busy.");
    udisks.busy = false;
    EXPECT_TRUE(offThread([&] { return images.unmount(*loop, timeout); }));
    EXPECT_TRUE(offThread([&] { return images.deleteLoop(*loop, timeout); }));
    EXPECT_EQ(udisks.calls.mid(udisks.calls.size() - 2), (QStringList{"Unmount " + *loop, "Delete " + *loop}));
}

TEST_F(UDisksDiskImagesTest, AMissingServiceOrABareAnswerIsNoList)
{
    UDisksDiskImages images(bus.address());
    const std::chrono::milliseconds timeout{5000};
    udisks.answersBare = true;
    EXPECT_FALSE(offThread([&] { return images.loopDevices(timeout); }));

    const QString silent = QStringLiteral("The disk service (udisks) did not answer.");
    ASSERT_TRUE(server.unregisterService("org.freedesktop.UDisks2"));
    const auto unknown = offThread([&] { return images.mount("/org/freedesktop/UDisks2/block_devices/loop0", timeout); });
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error(), silent) << "no service of that name";
    const auto unreachable = UDisksDiskImages(QStringLiteral("unix:path=/nonexistent/bus")).mount("/org/freedesktop/UDisks2/block_devices/loop0", timeout);
    ASSERT_FALSE(unreachable);
    EXPECT_EQ(unreachable.error(), silent) << "no bus at that address";
}

TEST_F(UDisksDiskImagesTest, ANewDeviceIsReportedToTheWatcher)
{
    UDisksDiskImages images(bus.address());
    QObject context;
    int changes = 0;
    images.watch(&context, [&] { ++changes; });
    QDBusMessage added = QDBusMessage::createSignal("/org/freedesktop/UDisks2", "org.freedesktop.DBus.ObjectManager", "InterfacesAdded");
    added << QVariant::fromValue(QDBusObjectPath("/org/freedesktop/UDisks2/block_devices/loop1")) << QVariant::fromValue(ImagesInterfaces{});
    ASSERT_TRUE(server.send(added));
    EXPECT_TRUE(eventually([&] { return changes == 1; }));
}

TEST(UDisksDiskImages, ReadsUdisksByteStringsAsPaths)
{
    EXPECT_EQ(UDisksDiskImages::pathOf(QByteArray("/home/me/a.iso\0", 15)), "/home/me/a.iso");
    EXPECT_EQ(UDisksDiskImages::pathOf(QStringLiteral("/not/bytes")), "");
    EXPECT_EQ(UDisksDiskImages::pathsOf(QVariant::fromValue(QList<QByteArray>{QByteArray("/a\0", 3), QByteArray("\0", 1)})), QStringList{"/a"});
}

TEST(UDisksDiskImages, ALoopsUserIsAnyWholeNumberAndItsVolumesAreItsOwnAndItsPartitions)
{
    using Objects = UDisksDiskImages::Objects;
    const QString loop0 = "/org/freedesktop/UDisks2/block_devices/loop0";
    const QString loop1 = "/org/freedesktop/UDisks2/block_devices/loop1";
    const QString part = "/org/freedesktop/UDisks2/block_devices/loop1p1";
    const auto loopOf = [](const char* backing, const QVariant& uid) {
        QVariantMap properties{{"BackingFile", imagesBytes(QString::fromLatin1(backing))}};
        if (uid.isValid())
            properties.insert("SetupByUID", uid);
        return QMap<QString, QVariantMap>{{"org.freedesktop.UDisks2.Loop", properties}};
    };
    const QList<std::pair<QVariant, std::optional<qint64>>> uids{
        {QVariant(uint(1000)), 1000}, {QVariant(int(1000)), 1000}, {QVariant(qlonglong(1000)), 1000},
        {QVariant(qulonglong(1000)), 1000}, {QVariant(), std::nullopt}, {QVariant(QStringLiteral("1000")), std::nullopt},
    };
    for (const auto& [uid, expected] : uids) {
        const QList<LoopDevice> loops = UDisksDiskImages::loopsOf(Objects{{loop0, loopOf("/a.iso", uid)}});
        ASSERT_EQ(loops.size(), 1);
        EXPECT_EQ(loops.at(0).setupByUid, expected) << (uid.isValid() ? uid.typeName() : "none");
    }

    Objects objects{{loop0, loopOf("/a.iso", 1000u)}, {loop1, loopOf("/b.img", 1000u)}};
    objects[part] = {{"org.freedesktop.UDisks2.Filesystem", {}},
                     {"org.freedesktop.UDisks2.Partition", {{"Table", QVariant::fromValue(QDBusObjectPath(loop1))}}}};
    const QList<LoopDevice> loops = UDisksDiskImages::loopsOf(objects);
    ASSERT_EQ(loops.size(), 2);
    EXPECT_EQ(loops.at(0).volumes, QList<LoopDevice::Volume>());
    EXPECT_EQ(loops.at(1).volumes, (QList<LoopDevice::Volume>{{part, {}}}));
}
