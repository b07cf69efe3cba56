#include "Features/Disks/SMARTReader.h"
#include "Platform/Fake/FakeBackends.h"

#include <gtest/gtest.h>

#include <limits>

using Features::Disks::DiskHealth;
using Features::Disks::SMARTReader;

namespace {

Platform::Fake::FakeBackends& fakes()
{
    return Platform::Fake::FakeBackends::installed();
}

} // namespace

TEST(SMARTReader, AsksThePartitionsDriveNVMeFirstThenATA)
{
    CDiskSMARTData nvme;
    nvme.hasTemperature = true;
    nvme.temperatureCelsius = 38;
    CDiskSMARTData ata;
    ata.criticalWarning = 1;
    fakes().storage().blockDevices().setDrive("smartp1", "smartdrive");
    fakes().storage().blockDevices().setDrive("atap1", "atadrive");
    fakes().hardware().driveSMART().setNVMe("smartdrive", nvme);
    fakes().hardware().driveSMART().setATA("smartdrive", ata);
    fakes().hardware().driveSMART().setATA("atadrive", ata);

    Platform::BlockDevices& drives = fakes().storage().blockDevices();
    Platform::DriveSMART& smart = fakes().hardware().driveSMART();
    EXPECT_EQ(SMARTReader::health(drives, smart, "smartp1"), SMARTReader::health(nvme, DiskHealth::Source::nvme));
    EXPECT_EQ(SMARTReader::health(drives, smart, "atap1"), SMARTReader::health(ata, DiskHealth::Source::ata));
    EXPECT_EQ(SMARTReader::health(drives, smart, "silentp1"), std::nullopt);
}

TEST(SMARTReader, CopiesOnlyTheFieldsMarkedPresent)
{
    CDiskSMARTData data;
    data.criticalWarning = 4;
    data.percentageUsed = 9; // not marked
    data.hasAvailableSpare = true;
    data.availableSpare = 80;
    data.availableSpareThreshold = 10;
    data.hasPowerOnHours = true;
    data.powerOnHours = std::numeric_limits<std::uint64_t>::max();
    data.hasMediaErrors = true;
    data.mediaErrors = 2;

    DiskHealth expected;
    expected.source = DiskHealth::Source::nvme;
    expected.criticalWarning = 4;
    expected.availableSpare = 80;
    expected.availableSpareThreshold = 10;
    expected.powerOnHours = std::numeric_limits<qint64>::max();
    expected.mediaErrors = 2;
    EXPECT_EQ(SMARTReader::health(data, DiskHealth::Source::nvme), expected);
}
