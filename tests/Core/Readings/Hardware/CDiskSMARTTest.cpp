#include "Core/Readings/Hardware/CDiskSMART.h"
#include "Platform/Hardware/Fake/FakeDriveSMART.h"

#include <gtest/gtest.h>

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
    Platform::Fake::FakeDriveSMART drives;
    CDiskSMARTData record = scribbled();
    EXPECT_FALSE(Core::cdisk_read_nvme_smart(drives, nullptr, &record));
    EXPECT_FALSE(Core::cdisk_read_ata_smart(drives, nullptr, &record));
    EXPECT_EQ(record, scribbled());
    EXPECT_FALSE(Core::cdisk_read_nvme_smart(drives, "nvme0n1", nullptr));
    EXPECT_FALSE(Core::cdisk_read_ata_smart(drives, "sda", nullptr));
}

TEST(CDiskSMARTTest, FillsTheRecordWithWhatTheDriveSaysOrZeroesIt)
{
    CDiskSMARTData nvme;
    nvme.hasTemperature = true;
    nvme.temperatureCelsius = 36.85;
    CDiskSMARTData ata;
    ata.criticalWarning = 1;
    Platform::Fake::FakeDriveSMART drives;
    drives.setNVMe(QStringLiteral("nvme0n1"), nvme);
    drives.setATA(QStringLiteral("sda"), ata);

    CDiskSMARTData record = scribbled();
    EXPECT_TRUE(Core::cdisk_read_nvme_smart(drives, "nvme0n1", &record));
    EXPECT_EQ(record, nvme);
    EXPECT_TRUE(Core::cdisk_read_ata_smart(drives, "sda", &record));
    EXPECT_EQ(record, ata);

    record = scribbled();
    EXPECT_FALSE(Core::cdisk_read_nvme_smart(drives, "sda", &record));
    EXPECT_EQ(record, CDiskSMARTData{});
    record = scribbled();
    EXPECT_FALSE(Core::cdisk_read_ata_smart(drives, "nvme0n1", &record));
    EXPECT_EQ(record, CDiskSMARTData{});
}
