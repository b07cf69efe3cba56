#include "Platform/Hardware/Drives/SmartctlReport.h"
#include "Support/BuildPaths.h"

#include <QFile>

#include <gtest/gtest.h>

using Platform::Linux::SmartctlReport;

namespace {

QByteArray recorded(const QString& name)
{
    QFile file(fixturePath(QStringLiteral("smartctl/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray nvmeLog(const char* fields)
{
    return QByteArray(R"({"nvme_smart_health_information_log": {)") + fields + "}}";
}

QByteArray attributes(std::initializer_list<std::pair<int, const char*>> table)
{
    QByteArray json = R"({"ata_smart_attributes": {"revision": 16, "table": [)";
    for (const auto& [id, raw] : table)
        json += QByteArray(R"({"id": )") + QByteArray::number(id) + R"(, "raw": {"value": )" + raw + "}},";
    json.chop(table.size() > 0 ? 1 : 0);
    return json + "]}}";
}

} // namespace

TEST(SmartctlReportTest, ReadsAnNVMeHealthLog)
{
    const std::optional<CDiskSMARTData> data = SmartctlReport::nvme(recorded(QStringLiteral("nvme0n1.json")));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->criticalWarning, 0);
    EXPECT_TRUE(data->hasTemperature);
    EXPECT_DOUBLE_EQ(data->temperatureCelsius, 36.85); // 310 K
    EXPECT_TRUE(data->hasPercentageUsed);
    EXPECT_EQ(data->percentageUsed, 3);
    EXPECT_TRUE(data->hasAvailableSpare);
    EXPECT_EQ(data->availableSpare, 100);
    EXPECT_EQ(data->availableSpareThreshold, 10);
    EXPECT_TRUE(data->hasPowerOnHours && data->hasUnsafeShutdowns && data->hasMediaErrors);
    EXPECT_EQ(data->powerOnHours, 4321u);
    EXPECT_EQ(data->unsafeShutdowns, 87u);
    EXPECT_EQ(data->mediaErrors, 0u);
}

TEST(SmartctlReportTest, ReadsAnATAStatusAndAttributeTable)
{
    const std::optional<CDiskSMARTData> data = SmartctlReport::ata(recorded(QStringLiteral("sda.json")));
    ASSERT_TRUE(data);
    CDiskSMARTData expected;
    expected.hasTemperature = true;
    expected.temperatureCelsius = 36; // the lowest raw byte of attribute 194
    expected.hasPowerOnHours = true;
    expected.powerOnHours = 12345;
    expected.hasUnsafeShutdowns = true;
    expected.unsafeShutdowns = 37;
    expected.hasMediaErrors = true;
    expected.mediaErrors = 0 + 2 + 1;
    EXPECT_EQ(*data, expected);
}

TEST(SmartctlReportTest, ReportsWithoutTheirPartGiveNothing)
{
    EXPECT_FALSE(SmartctlReport::nvme(recorded(QStringLiteral("sda.json"))));
    EXPECT_FALSE(SmartctlReport::ata(recorded(QStringLiteral("nvme0n1.json"))));
    EXPECT_FALSE(SmartctlReport::ata(recorded(QStringLiteral("sdb.json"))));
    EXPECT_FALSE(SmartctlReport::nvme(recorded(QStringLiteral("sdb.json"))));
    EXPECT_FALSE(SmartctlReport::ata("Smartctl open device failed"));
    EXPECT_FALSE(SmartctlReport::nvme(QByteArray()));
}

TEST(SmartctlReportTest, AFailingATAStatusWithoutDataGivesOnlyTheWarning)
{
    CDiskSMARTData expected;
    expected.criticalWarning = 1;
    EXPECT_EQ(SmartctlReport::ata(recorded(QStringLiteral("sdc.json"))), expected);
}

TEST(SmartctlReportTest, NVMeTemperatureIsKelvinBasedAndAbsentAtZeroKelvin)
{
    const std::pair<const char*, std::optional<double>> cases[] = {
        {R"("temperature": 37)", 36.85},
        {R"("temperature": -272)", -272 + 273 - 273.15},
        {R"("temperature": -273)", std::nullopt},
        {R"("temperature": 36.5)", std::nullopt},
        {R"("critical_warning": 4)", std::nullopt},
    };
    for (const auto& [fields, celsius] : cases) {
        const CDiskSMARTData data = *SmartctlReport::nvme(nvmeLog(fields));
        EXPECT_EQ(data.hasTemperature, celsius.has_value()) << fields;
        if (celsius) {
            EXPECT_DOUBLE_EQ(data.temperatureCelsius, *celsius) << fields;
        }
    }
}

TEST(SmartctlReportTest, NVMeNumbersOutOfTheirFieldsRangeAreLeftUnset)
{
    const CDiskSMARTData data = *SmartctlReport::nvme(nvmeLog(R"(
        "critical_warning": 256, "percentage_used": -1, "available_spare": 100,
        "power_on_hours": 1.5, "unsafe_shutdowns": 18446744073709551616, "media_errors": "3")"));
    EXPECT_EQ(data, CDiskSMARTData{});

    const CDiskSMARTData edges = *SmartctlReport::nvme(nvmeLog(R"(
        "critical_warning": 255, "percentage_used": 255, "available_spare": 0, "available_spare_threshold": 0,
        "power_on_hours": 9007199254740992)"));
    EXPECT_EQ(edges.criticalWarning, 255);
    EXPECT_TRUE(edges.hasPercentageUsed && edges.hasAvailableSpare && edges.hasPowerOnHours);
    EXPECT_EQ(edges.percentageUsed, 255);
    EXPECT_EQ(edges.powerOnHours, 9007199254740992u);
}

TEST(SmartctlReportTest, ATATemperatureNeedsALowestRawByteFromOneTo129)
{
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"0", std::nullopt}, {"130", std::nullopt}, {"1", 1}, {"129", 129}, {"65665", 129}, {"65536", std::nullopt},
    };
    for (const auto& [raw, celsius] : cases) {
        const CDiskSMARTData data = *SmartctlReport::ata(attributes({{194, raw}}));
        EXPECT_EQ(data.hasTemperature, celsius.has_value()) << raw;
        EXPECT_EQ(data.temperatureCelsius, celsius.value_or(0)) << raw;
    }
}

TEST(SmartctlReportTest, ATAMediaErrorsSumTheSectorCountsPresent)
{
    const CDiskSMARTData some = *SmartctlReport::ata(attributes({{5, "3"}, {198, "4"}}));
    EXPECT_TRUE(some.hasMediaErrors);
    EXPECT_EQ(some.mediaErrors, 7u);

    const CDiskSMARTData none = *SmartctlReport::ata(attributes({{9, "100"}}));
    EXPECT_FALSE(none.hasMediaErrors);
    EXPECT_TRUE(none.hasPowerOnHours);
    EXPECT_FALSE(none.hasUnsafeShutdowns);
}

TEST(SmartctlReportTest, ATATakesTheFirstEntryOfAnIdAndSkipsRawValuesBeyond48Bits)
{
    const CDiskSMARTData data = *SmartctlReport::ata(attributes({{9, "281474976710656"}, {9, "10"}, {9, "20"}, {192, "-1"}, {0, "5"}}));
    EXPECT_EQ(data.powerOnHours, 10u);
    EXPECT_FALSE(data.hasUnsafeShutdowns);
    EXPECT_TRUE(SmartctlReport::ata(attributes({})));
}
