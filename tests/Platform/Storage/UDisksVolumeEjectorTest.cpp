#include "Platform/Storage/UDisksVolumeEjector.h"
#include "Support/Eventually.h"
#include "Support/FakeUDisks.h"
#include "Support/PrivateBus.h"
#include "Support/QtPrinters.h"
#include "Support/RequireServer.h"

#include <QDBusConnection>

#include <gtest/gtest.h>

using Platform::Linux::UDisksVolumeEjector;

namespace {

class UDisksEjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_SERVER(bus);
        server = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-udisks"));
        ASSERT_TRUE(server.registerVirtualObject("/org/freedesktop/UDisks2", &udisks, QDBusConnection::SubPath));
        ASSERT_TRUE(server.registerService("org.freedesktop.UDisks2"));
    }
    void TearDown() override
    {
        server.unregisterObject("/org/freedesktop/UDisks2");
        QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-udisks"));
    }

    std::optional<Base::Result<void>> eject(const QString& device)
    {
        std::optional<Base::Result<void>> outcome;
        UDisksVolumeEjector(bus.address()).eject(device, [&](Base::Result<void> result) { outcome = result; });
        eventually([&] { return outcome.has_value(); });
        return outcome;
    }

    PrivateBus bus;
    QDBusConnection server{QString()};
    FakeUDisks udisks;
};

} // namespace

TEST_F(UDisksEjectTest, UnmountsThenPowersTheDriveOff)
{
    const auto outcome = eject("sdb1");
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->ok()) << outcome->error().toStdString();
    EXPECT_EQ(udisks.calls, (QStringList{"Unmount /org/freedesktop/UDisks2/block_devices/sdb1",
                                         "Get /org/freedesktop/UDisks2/block_devices/sdb1", "GetAll " + FakeUDisks::drivePath,
                                         "PowerOff " + FakeUDisks::drivePath}));
}

TEST_F(UDisksEjectTest, ARefusalCarriesTheDaemonsReasonAndStopsThere)
{
    udisks.busy = true;
    const auto outcome = eject("sdb1");
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->error(), "Error unmounting /dev/sdb1: target is busy.");
    EXPECT_EQ(udisks.calls.size(), 1);
}

TEST(UDisksVolumeEjector, EscapesDeviceNamesAsUdisksNamesItsObjects)
{
    EXPECT_EQ(UDisksVolumeEjector::blockObjectPath("dm-0"), "/org/freedesktop/UDisks2/block_devices/dm_2d0");
    EXPECT_EQ(UDisksVolumeEjector::blockObjectPath("nvme0n1p2"), "/org/freedesktop/UDisks2/block_devices/nvme0n1p2");
}
