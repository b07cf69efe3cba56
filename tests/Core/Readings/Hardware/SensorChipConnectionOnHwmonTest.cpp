#include "Core/Readings/Hardware/SensorChipConnection.h"
#include "Platform/Hardware/HwmonSensorChip.h"
#include "Support/FileTree.h"

#include <QFile>

#include <gtest/gtest.h>

using Platform::Linux::HwmonSensorChip;

namespace {

// A laptop's and a desktop's chips together, as hwmon lists them.
void writeChips(const FileTree& hwmon)
{
    hwmon.write(QStringLiteral("hwmon0/name"), "acpitz\n");
    hwmon.write(QStringLiteral("hwmon0/temp1_input"), "27800\n");
    hwmon.write(QStringLiteral("hwmon1/name"), "coretemp\n");
    hwmon.write(QStringLiteral("hwmon1/temp1_label"), "Package id 0\n");
    hwmon.write(QStringLiteral("hwmon1/temp1_input"), "45000\n");
    hwmon.write(QStringLiteral("hwmon1/temp1_crit"), "100000\n");
    hwmon.write(QStringLiteral("hwmon1/temp2_input"), "43000\n");
    hwmon.write(QStringLiteral("hwmon1/temp10_input"), "50000\n");
    hwmon.write(QStringLiteral("hwmon2/name"), "nvme\n");
    hwmon.write(QStringLiteral("hwmon2/temp1_input"), "36850\n");
    hwmon.write(QStringLiteral("hwmon3/name"), "BAT0\n");
    hwmon.write(QStringLiteral("hwmon3/in0_input"), "12350\n");
    hwmon.write(QStringLiteral("hwmon4/name"), "nct6798\n");
    hwmon.write(QStringLiteral("hwmon4/in0_input"), "1000\n");
    hwmon.write(QStringLiteral("hwmon4/temp1_input"), "38000\n");
    hwmon.write(QStringLiteral("hwmon4/fan1_input"), "1200\n");
    hwmon.write(QStringLiteral("hwmon4/fan1_min"), "300\n");
    hwmon.write(QStringLiteral("hwmon4/fan2_input"), "0\n");
    hwmon.write(QStringLiteral("hwmon5/name"), "power_meter\n");
    hwmon.write(QStringLiteral("hwmon5/power1_average"), "45000000\n");
    hwmon.write(QStringLiteral("hwmon10/name"), "amdgpu\n");
    hwmon.write(QStringLiteral("hwmon10/temp1_input"), "51000\n");
    hwmon.write(QStringLiteral("hwmon10/power1_average"), "30000000\n");
    hwmon.write(QStringLiteral("hwmon10/fan1_input"), "1500\n");
    hwmon.write(QStringLiteral("hwmon10/fan1_max"), "3300\n");
}

std::optional<double> readKey(Core::SensorChipConnection& chip, const char* key)
{
    const auto info = chip.info(QString::fromLatin1(key));
    const auto value = info ? chip.value(QString::fromLatin1(key), *info) : std::nullopt;
    return value ? value->doubleValue() : std::nullopt;
}

} // namespace

TEST(SensorChipConnectionOnHwmon, ListsTheSensorsUnderTheKeysOfTheirFamilies)
{
    FileTree hwmon;
    writeChips(hwmon);
    HwmonSensorChip controller(hwmon.path());
    auto chip = Core::SensorChipConnection::open(controller);
    ASSERT_TRUE(chip);

    EXPECT_EQ(chip->allKeys(), (QStringList{QStringLiteral("#KEY"), QStringLiteral("F0Ac"), QStringLiteral("F0Mn"), QStringLiteral("F1Ac"),
                                           QStringLiteral("F2Ac"), QStringLiteral("F2Mx"), QStringLiteral("FNum"), QStringLiteral("PSTR"),
                                           QStringLiteral("TH00"), QStringLiteral("Tg00"), QStringLiteral("Tp00"), QStringLiteral("Tp01"),
                                           QStringLiteral("Tp02"), QStringLiteral("Ts00"), QStringLiteral("VP0R")}));
    EXPECT_EQ(chip->info(QStringLiteral("Tp00")), (Core::SensorChipConnection::KeyInfo{4, QStringLiteral("flt ")}));
    EXPECT_EQ(chip->info(QStringLiteral("FNum")), (Core::SensorChipConnection::KeyInfo{1, QStringLiteral("ui8 ")}));
}

TEST(SensorChipConnectionOnHwmon, ValuesAreInTheCataloguesUnits)
{
    FileTree hwmon;
    writeChips(hwmon);
    HwmonSensorChip controller(hwmon.path());
    auto chip = Core::SensorChipConnection::open(controller);

    const std::pair<const char*, double> expected[] = {
        {"Tp00", 45}, {"Tp01", 43}, {"Tp02", 50}, {"Ts00", 27.8}, {"TH00", 36.85}, {"Tg00", 51}, {"VP0R", 12.35},
        {"PSTR", 45}, {"F0Ac", 1200}, {"F0Mn", 300}, {"F1Ac", 0}, {"F2Ac", 1500}, {"F2Mx", 3300}, {"FNum", 3},
    };
    for (const auto& [key, value] : expected) {
        const std::optional<double> read = readKey(*chip, key);
        ASSERT_TRUE(read) << key;
        EXPECT_FLOAT_EQ(float(*read), float(value)) << key;
    }
}

TEST(SensorChipConnectionOnHwmon, ValuesAreReadAfreshAndAnUnreadableOneGivesNothing)
{
    FileTree hwmon;
    writeChips(hwmon);
    HwmonSensorChip controller(hwmon.path());
    auto chip = Core::SensorChipConnection::open(controller);

    hwmon.write(QStringLiteral("hwmon1/temp1_input"), "71500\n");
    EXPECT_EQ(readKey(*chip, "Tp00"), 71.5);
    QFile::remove(hwmon.filePath(QStringLiteral("hwmon2/temp1_input")));
    EXPECT_EQ(chip->info(QStringLiteral("TH00")), (Core::SensorChipConnection::KeyInfo{4, QStringLiteral("flt ")}));
    EXPECT_FALSE(readKey(*chip, "TH00"));
    EXPECT_FALSE(readKey(*chip, "TC0P"));
}

TEST(SensorChipConnectionOnHwmon, NoMappedSensorMeansNoController)
{
    FileTree hwmon;
    hwmon.write(QStringLiteral("hwmon0/name"), "nct6798\n");
    hwmon.write(QStringLiteral("hwmon0/in0_input"), "1000\n");
    hwmon.write(QStringLiteral("hwmon1/temp1_input"), "40000\n"); // no name: not a chip we can place
    HwmonSensorChip controller(hwmon.path());
    EXPECT_FALSE(controller.isPresent());
    EXPECT_EQ(Core::SensorChipConnection::open(controller), nullptr);
    EXPECT_FALSE(HwmonSensorChip(hwmon.filePath(QStringLiteral("missing"))).isPresent());
}
