#include "Features/Disks/DisksSectionModel.h"

#include <gtest/gtest.h>

using namespace Features::Disks;

namespace {

Disk fixtureVolume(qint64 total, qint64 free)
{
    Disk disk;
    disk.totalBytes = total;
    disk.freeBytes = free;
    return disk;
}

} // namespace

TEST(DisksSectionModel, FullnessColoursTurnAtTheirBoundsInclusively)
{
    const struct {
        qint64 free;
        DisksSectionModel::Fill fill;
    } cases[] = {
        {1501, DisksSectionModel::Fill::accent}, // 0.8499
        {1500, DisksSectionModel::Fill::orange}, // 0.85
        {501, DisksSectionModel::Fill::orange}, // 0.9499
        {500, DisksSectionModel::Fill::red}, // 0.95
    };
    for (const auto& row : cases)
        EXPECT_EQ(DisksSectionModel::fill(fixtureVolume(10'000, row.free)), row.fill) << row.free;
}

TEST(DisksSectionModel, MoreFreeThanTotalReadsEmptyAndNoTotalReadsNothingUsed)
{
    const Disk over = fixtureVolume(494'000'000'000, 500'000'000'000);
    EXPECT_EQ(DisksSectionModel::usedBytes(over), 0);
    EXPECT_EQ(DisksSectionModel::usedFraction(over), 0);
    EXPECT_EQ(DisksSectionModel::fill(over), DisksSectionModel::Fill::accent);
    EXPECT_EQ(DisksSectionModel::storageLine(over), "0 B / 494 GB");
    EXPECT_EQ(DisksSectionModel::storageLine(fixtureVolume(494'000'000'000, 282'000'000'000)), "212 GB / 494 GB");
    EXPECT_EQ(DisksSectionModel::usedFraction(fixtureVolume(0, 0)), 0);
}

TEST(DisksSectionModel, HeaderRatesAndTemperature)
{
    Disk disk = fixtureVolume(1, 1);
    disk.isInternal = true;
    disk.format = "Ext4";
    EXPECT_EQ(DisksSectionModel::kindLine(disk), "Internal - Ext4");
    disk.isInternal = false;
    EXPECT_EQ(DisksSectionModel::kindLine(disk), "External - Ext4");
    EXPECT_EQ(DisksSectionModel::rate(std::nullopt), "—");
    EXPECT_EQ(DisksSectionModel::rate(1'300'000), "1.3 MB/s");

    EXPECT_EQ(DisksSectionModel::temperature(disk), std::nullopt);
    disk.health = DiskHealth{};
    EXPECT_EQ(DisksSectionModel::temperature(disk), std::nullopt);
    disk.health->temperatureCelsius = 41.4;
    EXPECT_EQ(DisksSectionModel::temperature(disk), "41°C");
}

TEST(DisksSectionModel, TheBadgeSaysCheckAtTheSpareThresholdAndHealthyAbove)
{
    DiskHealth atThreshold;
    atThreshold.availableSpare = 10;
    atThreshold.availableSpareThreshold = 10;
    EXPECT_EQ(DisksSectionModel::badge(atThreshold), "Check");
    EXPECT_EQ(DisksSectionModel::healthDetail(atThreshold), "Spare blocks are running out");

    DiskHealth above;
    above.availableSpare = 11;
    above.availableSpareThreshold = 10;
    above.mediaErrors = 0;
    above.percentageUsed = 3;
    above.temperatureCelsius = 38;
    EXPECT_EQ(DisksSectionModel::badge(above), "Healthy");
    EXPECT_EQ(DisksSectionModel::healthDetail(above),
              "The drive reports no problems\nWear 3%, spare 11%\nTemperature 38°C\n0 media errors");
}

TEST(DisksSectionModel, TheReclaimLineNamesThePlacesUntilAScanFoundSomething)
{
    EXPECT_EQ(DisksSectionModel::reclaimLine(0), "npm, Docker, Homebrew and the rest");
    EXPECT_EQ(DisksSectionModel::reclaimLine(-5), "npm, Docker, Homebrew and the rest");
    EXPECT_EQ(DisksSectionModel::reclaimLine(1), "1 B in caches and build output");
    EXPECT_EQ(DisksSectionModel::reclaimLine(4'200'000'000), "4.2 GB in caches and build output");
}
