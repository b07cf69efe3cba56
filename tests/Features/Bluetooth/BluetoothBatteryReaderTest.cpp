#include "Features/Bluetooth/BluetoothBatteryReader.h"

#include <gtest/gtest.h>

namespace {

using Features::Bluetooth::BluetoothBatteryReader;
using Features::Bluetooth::BluetoothDevice;
using Level = BluetoothDevice::Level;

TEST(BluetoothDevice, EarbudAndCaseLevelsHideTheSingleOne)
{
    const auto earbuds = [](std::optional<int> left, std::optional<int> right, std::optional<int> enclosure) {
        return BluetoothDevice{QStringLiteral("id"), QStringLiteral("Earbuds"), true, 60, left, right, enclosure};
    };
    EXPECT_EQ(earbuds(80, 75, 40).levels(), (QList<Level>{{"Left", 80}, {"Right", 75}, {"Case", 40}}));
    EXPECT_EQ(earbuds({}, {}, 40).levels(), (QList<Level>{{"Case", 40}}));
    EXPECT_EQ(earbuds({}, {}, {}).levels(), (QList<Level>{{"Battery", 60}}));
    EXPECT_TRUE((BluetoothDevice{}).levels().isEmpty());
}

TEST(BluetoothBatteryReader, LevelsOutsideOneToAHundredOrNotWholeNumbersAreNone)
{
    for (const QVariant& value : {QVariant(0), QVariant(101), QVariant(-5), QVariant(55.0), QVariant(QStringLiteral("55"))})
        EXPECT_EQ(BluetoothBatteryReader::levels({{QStringLiteral("BatteryPercent"), value}, {QStringLiteral("Product"), QStringLiteral("Mouse")}}),
                  std::nullopt)
            << value.toString().toStdString();
    const auto mouse = BluetoothBatteryReader::levels(
        {{QStringLiteral("BatteryPercent"), 55}, {QStringLiteral("Product"), 7}, {QStringLiteral("Name"), QStringLiteral("Mouse")}});
    ASSERT_TRUE(mouse);
    EXPECT_EQ(mouse->percent, 55);
    EXPECT_EQ(mouse->name, QStringLiteral("Mouse")); // "Product" is not text
}

TEST(BluetoothBatteryReader, MergesConnectedAndRememberedAccessoriesInOrder)
{
    const QList<QVariantMap> connected{
        {{QStringLiteral("DeviceAddress"), QStringLiteral("aa:bb:cc:dd:ee:ff")}, {QStringLiteral("Product"), QStringLiteral("magic Mouse")},
         {QStringLiteral("BatteryPercent"), 55}},
        {{QStringLiteral("Name"), QStringLiteral("Keyboard")}, {QStringLiteral("BatteryPercent"), 90}},
        {{QStringLiteral("DeviceAddress"), QStringLiteral("11:22:33:44:55:66")}, {QStringLiteral("BatteryPercent"), 30}},
        {{QStringLiteral("BatteryPercent"), 20}}, // no address and no name
    };
    const QMap<QString, QVariantMap> remembered{
        {QStringLiteral("aa-bb-cc-dd-ee-ff"), {{QStringLiteral("Product"), QStringLiteral("Old name")}, {QStringLiteral("BatteryPercent"), 12}}},
        {QStringLiteral("11-22-33-44-55-66"), {{QStringLiteral("Product"), QStringLiteral("Speaker")}, {QStringLiteral("BatteryPercent"), 70}}},
        {QStringLiteral("de:ad:be:ef:00:01"), {{QStringLiteral("BatteryPercentLeft"), 80}, {QStringLiteral("BatteryPercentCase"), 40},
                                               {QStringLiteral("Product"), QStringLiteral("Earbuds")}}},
        {QStringLiteral("de:ad:be:ef:00:02"), {{QStringLiteral("BatteryPercent"), 45}}},
        {QStringLiteral("de:ad:be:ef:00:03"), {{QStringLiteral("BatteryPercent"), 0}}},
    };

    const QList<BluetoothDevice> devices = BluetoothBatteryReader::merged(connected, remembered);

    QStringList shown;
    for (const BluetoothDevice& device : devices)
        shown.append(device.name + (device.isConnected ? QStringLiteral(" (connected)") : QString()));
    // The connected accessory that tells no name is not listed, not even
    // under the name remembered for its address.
    EXPECT_EQ(shown, (QStringList{"Keyboard (connected)", "magic Mouse (connected)", "de:ad:be:ef:00:02", "Earbuds"}));
    EXPECT_EQ(devices[1].id, QStringLiteral("AA-BB-CC-DD-EE-FF"));
    EXPECT_EQ(devices[1].percent, 55); // the connected level wins over the remembered one
    EXPECT_EQ(devices[0].id, QStringLiteral("Keyboard"));
    EXPECT_EQ(devices[2].id, QStringLiteral("DE-AD-BE-EF-00-02"));
    EXPECT_EQ(devices[3].casePercent, 40);
}

} // namespace
