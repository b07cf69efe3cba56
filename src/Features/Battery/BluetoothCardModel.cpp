#include "Features/Battery/BluetoothCardModel.h"

#include "Features/Bluetooth/BluetoothBatteryService.h"

#include <algorithm>

namespace Features::Battery {

namespace {

constexpr int lowLevel = 10;
constexpr int fadingLevel = 20;

} // namespace

std::optional<BluetoothCardModel> BluetoothCardModel::of(const QList<Bluetooth::BluetoothDevice>& reporting)
{
    BluetoothCardModel model;
    for (const Bluetooth::BluetoothDevice& device : reporting) {
        Accessory accessory{device.id, device.name, {}};
        for (const Bluetooth::BluetoothDevice::Level& level : device.levels())
            accessory.levels.append({level.label, std::clamp(level.percent / 100.0, 0.0, 1.0),
                                     QString::number(level.percent) + u'%', levelColour(level.percent)});
        if (!accessory.levels.isEmpty())
            model.accessories.append(accessory);
    }
    if (model.accessories.isEmpty())
        return std::nullopt;
    return model;
}

BatteryCardFigures::ChargeColour BluetoothCardModel::levelColour(int percent)
{
    if (percent <= lowLevel)
        return BatteryCardFigures::ChargeColour::red;
    if (percent <= fadingLevel)
        return BatteryCardFigures::ChargeColour::orange;
    return BatteryCardFigures::ChargeColour::accent;
}

} // namespace Features::Battery
