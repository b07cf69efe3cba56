#include "Core/Hardware/CDiskSMART.h"
#include "Platform/Fake/FakeBackends.h"

#include <gtest/gtest.h>

using Platform::Fake::FakeBackends;

namespace {

CDiskSMARTData scribbled()
{
    CDiskSMARTData data;
    data.criticalWarning = 7;
    data.hasPowerOnHours = true;
    data.powerOnHours = 99;
    return data;
}

} // namespace

TEST(CDiskSMARTTest, NullArgumentsGiveFalseAndTouchNothing)
{
    CDiskSMARTData record = scribbled();
    EXPECT_FALSE(Core::cdisk_read_nvme_smart(nullptr, &record));
    EXPECT_FALSE(Core::cdisk_read_ata_smart(nullptr, &record));
    EXPECT_EQ(record, scribbled());
    EXPECT_FALSE(Core::cdisk_read_nvme_smart("nvme0n1", nullptr));
    EXPECT_FALSE(Core::cdisk_read_ata_smart("sda", nullptr));
}

TEST(CDiskSMARTTest, FillsTheRecordWithWhatTheDriveSaysOrZeroesIt)
{
    CDiskSMARTData nvme;
    nvme.hasTemperature = true;
    nvme.temperatureCelsius = 36.85;
    CDiskSMARTData ata;
    ata.criticalWarning = 1;
    FakeBackends::installed().hardware().driveSMART().setNVMe(QStringLiteral("nvme0n1"), nvme);
    FakeBackends::installed().hardware().driveSMART().setATA(QStringLiteral("sda"), ata);

    CDiskSMARTData record = scribbled();
    EXPECT_TRUE(Core::cdisk_read_nvme_smart("nvme0n1", &record));
    EXPECT_EQ(record, nvme);
    EXPECT_TRUE(Core::cdisk_read_ata_smart("sda", &record));
    EXPECT_EQ(record, ata);

    record = scribbled();
    EXPECT_FALSE(Core::cdisk_read_nvme_smart("sda", &record));
    EXPECT_EQ(record, CDiskSMARTData{});
    record = scribbled();
    EXPECT_FALSE(Core::cdisk_read_ata_smart("nvme0n1", &record));
    EXPECT_EQ(record, CDiskSMARTData{});
}
