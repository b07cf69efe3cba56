#include "Features/Bluetooth/BluetoothDevice.h"

namespace Features::Bluetooth {

QList<BluetoothDevice::Level> BluetoothDevice::levels() const
{
    QList<Level> result;
    if (leftPercent)
        result.append({QStringLiteral("Left"), *leftPercent});
    if (rightPercent)
        result.append({QStringLiteral("Right"), *rightPercent});
    if (casePercent)
        result.append({QStringLiteral("Case"), *casePercent});
    if (result.isEmpty() && percent)
        result.append({QStringLiteral("Battery"), *percent});
    return result;
}

} // namespace Features::Bluetooth
