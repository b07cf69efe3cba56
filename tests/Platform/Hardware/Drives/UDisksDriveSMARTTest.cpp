#include "Platform/Hardware/Drives/UDisksDriveSMART.h"

#include "Platform/Hardware/Fake/FakeDriveSMART.h"
#include "Platform/Hardware/Drives/UDisksAtaReport.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/QtPrinters.h"
#include "Support/RequireServer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <gtest/gtest.h>

#include <future>

using Platform::Linux::UDisksAtaReport;

namespace {

const QString smartDrivePath = QStringLiteral("/org/freedesktop/UDisks2/drives/Old_Disk_1234");

// What udisks2 keeps for an ATA drive whose SMART it has read.
QVariantMap readAtaProperties()
{
    return {{"SmartSupported", true},
            {"SmartEnabled", true},
            {"SmartUpdated", quint64(1'700'000'000)},
            {"SmartFailing", false},
            {"SmartTemperature", 311.15},
            {"SmartPowerOnSeconds", quint64(7200 * 3600 + 1800)},
            {"SmartNumBadSectors", qint64(3)},
            {"SmartSelftestStatus", QStringLiteral("success")}};
}

// udisks2 as far as SMART goes: "sda" is an ATA drive, "sdb" a USB stick
// without SMART, anything else is unknown.
class FakeSmartUDisks : public QDBusVirtualObject {
public:
    QVariantMap ata = readAtaProperties();

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QString path = message.path();
        if (message.member() == QStringLiteral("Get") && path.endsWith(QLatin1String("/block_devices/sda"))) {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusObjectPath(smartDrivePath))))));
        } else if (message.member() == QStringLiteral("Get") && path.endsWith(QLatin1String("/block_devices/sdb"))) {
            connection.send(message.createReply(
                QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/freedesktop/UDisks2/drives/Stick")))))));
        } else if (message.member() == QStringLiteral("GetAll") && path == smartDrivePath) {
            connection.send(message.createReply(QVariant::fromValue(ata)));
        } else {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"), path));
        }
        return true;
    }
};

class UDisksSmartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_SERVER(bus);
        server = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-udisks-smart"));
        ASSERT_TRUE(server.registerVirtualObject("/org/freedesktop/UDisks2", &udisks, QDBusConnection::SubPath));
        ASSERT_TRUE(server.registerService("org.freedesktop.UDisks2"));
        CDiskSMARTData fromSmartctl;
        fromSmartctl.hasPowerOnHours = true;
        fromSmartctl.powerOnHours = 42;
        fallback->setATA(QStringLiteral("sdb"), fromSmartctl);
        fallback->setNVMe(QStringLiteral("nvme0n1"), fromSmartctl);
    }
    void TearDown() override
    {
        server.unregisterObject("/org/freedesktop/UDisks2");
        QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-udisks-smart"));
    }

    // Read as the disk service does, off the GUI thread, while this one serves.
    std::optional<CDiskSMARTData> readATA(const QString& disk)
    {
        auto reading = std::async(std::launch::async, [&] { return reader.readATA(disk); });
        eventually([&] { return reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000);
        return reading.get();
    }

    PrivateBus bus;
    QDBusConnection server{QString()};
    FakeSmartUDisks udisks;
    Platform::Fake::FakeDriveSMART* fallback = new Platform::Fake::FakeDriveSMART;
    Platform::Linux::UDisksDriveSMART reader{std::unique_ptr<Platform::DriveSMART>(fallback), bus.address()};
};

} // namespace

TEST_F(UDisksSmartTest, AnAtaDrivesFiguresComeFromTheDaemonElseFromSmartctl)
{
    const std::optional<CDiskSMARTData> sda = readATA(QStringLiteral("sda"));
    ASSERT_TRUE(sda);
    EXPECT_EQ(sda->criticalWarning, 0);
    ASSERT_TRUE(sda->hasTemperature);
    EXPECT_NEAR(sda->temperatureCelsius, 38.0, 1e-9);
    EXPECT_TRUE(sda->hasPowerOnHours);
    EXPECT_EQ(sda->powerOnHours, 7200u);
    EXPECT_TRUE(sda->hasMediaErrors);
    EXPECT_EQ(sda->mediaErrors, 3u);

    // No SMART behind the stick, nothing known of "sdc": smartctl's answer, or none.
    const std::optional<CDiskSMARTData> sdb = readATA(QStringLiteral("sdb"));
    ASSERT_TRUE(sdb);
    EXPECT_EQ(sdb->powerOnHours, 42u);
    EXPECT_FALSE(readATA(QStringLiteral("sdc")));
    EXPECT_FALSE(readATA(QStringLiteral("../sda")));
    EXPECT_EQ(reader.readNVMe(QStringLiteral("nvme0n1"))->powerOnHours, 42u);

    udisks.ata.insert("SmartFailing", true);
    EXPECT_EQ(readATA(QStringLiteral("sda"))->criticalWarning, 1);
}

TEST(UDisksAtaReport, ReadsOnlyWhatTheDaemonReadAndKnows)
{
    QVariantMap failedTest = readAtaProperties();
    failedTest.insert("SmartSelftestStatus", QStringLiteral("error_read"));
    EXPECT_EQ(UDisksAtaReport::ata(failedTest)->criticalWarning, 1);

    QVariantMap unknown = readAtaProperties();
    unknown.insert("SmartTemperature", 0.0);
    unknown.insert("SmartNumBadSectors", qint64(-1));
    unknown.insert("SmartPowerOnSeconds", quint64(0));
    const std::optional<CDiskSMARTData> bare = UDisksAtaReport::ata(unknown);
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->hasTemperature || bare->hasMediaErrors || bare->hasPowerOnHours);

    for (const char* off : {"SmartSupported", "SmartEnabled"}) {
        QVariantMap properties = readAtaProperties();
        properties.insert(off, false);
        EXPECT_FALSE(UDisksAtaReport::ata(properties)) << off;
    }
    QVariantMap neverRead = readAtaProperties();
    neverRead.insert("SmartUpdated", quint64(0));
    EXPECT_FALSE(UDisksAtaReport::ata(neverRead));
    // A value of another type than the daemon's is not taken.
    QVariantMap wrongTypes = readAtaProperties();
    wrongTypes.insert("SmartTemperature", QStringLiteral("311"));
    wrongTypes.insert("SmartNumBadSectors", 3.0);
    const std::optional<CDiskSMARTData> partial = UDisksAtaReport::ata(wrongTypes);
    ASSERT_TRUE(partial);
    EXPECT_FALSE(partial->hasTemperature || partial->hasMediaErrors);
    EXPECT_FALSE(UDisksAtaReport::ata({}));
}
