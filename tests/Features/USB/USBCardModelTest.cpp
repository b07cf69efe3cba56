#include "Features/USB/USBCardModel.h"

#include <gtest/gtest.h>

using Features::USB::USBCardModel;
using Features::USB::USBDevice;

namespace {

USBDevice device(quint64 id, std::optional<qint64> speed, std::optional<int> power, std::optional<QString> vendor = {})
{
    USBDevice result;
    result.id = id;
    result.name = QStringLiteral("Device %1").arg(id);
    result.vendor = vendor;
    result.linkSpeed = speed;
    result.powerAllocation = power;
    return result;
}

} // namespace

TEST(USBCardModel, BadgeAndCaptionByWhatTheReadFound)
{
    const struct {
        const char* what;
        std::optional<QList<USBDevice>> devices;
        std::optional<QString> badge;
        std::optional<QString> caption;
    } cases[] = {
        {"before a read", std::nullopt, std::nullopt, QString(QChar(0x2014))},
        {"nothing plugged in", QList<USBDevice>{}, std::nullopt,
         QStringLiteral("Nothing is plugged in. Hubs and the computer's own built-in devices are not listed.")},
        {"one", QList<USBDevice>{device(1, 480'000'000, 100)}, QStringLiteral("1"), std::nullopt},
        {"three", QList<USBDevice>{device(1, {}, {}), device(2, {}, {}), device(3, {}, {})}, QStringLiteral("3"),
         std::nullopt},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(USBCardModel::badge(entry.devices), entry.badge) << entry.what;
        EXPECT_EQ(USBCardModel::caption(entry.devices), entry.caption) << entry.what;
    }
}

TEST(USBCardModel, RowsShowADashForNoSpeedAndTheCurrentOnlyWhenKnown)
{
    const struct {
        USBDevice device;
        QString speed;
        std::optional<QString> power;
    } cases[] = {
        {device(1, 480'000'000, 500, QStringLiteral("Logitech")), QStringLiteral("High speed, 480 Mb/s"),
         QStringLiteral("500 mA from the bus")},
        {device(2, 0, std::nullopt), QString(QChar(0x2014)), std::nullopt},
        {device(3, std::nullopt, 100), QString(QChar(0x2014)), QStringLiteral("100 mA from the bus")},
        {device(4, 1, std::nullopt), QStringLiteral("Low speed, 1.5 Mb/s"), std::nullopt},
    };
    for (const auto& entry : cases) {
        const USBCardModel::Row row = USBCardModel::row(entry.device);
        EXPECT_EQ(row.id, entry.device.id);
        EXPECT_EQ(row.name, entry.device.name);
        EXPECT_EQ(row.vendor, entry.device.vendor);
        EXPECT_EQ(row.speed, entry.speed);
        EXPECT_EQ(row.power, entry.power);
    }
}
