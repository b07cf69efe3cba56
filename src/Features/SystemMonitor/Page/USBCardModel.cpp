#include "Features/SystemMonitor/Page/USBCardModel.h"

#include "Base/Text/PlatformWording.h"

namespace Features::SystemMonitor {

std::optional<QString> USBCardModel::badge(const std::optional<QList<USB::USBDevice>>& devices)
{
    if (!devices || devices->isEmpty())
        return std::nullopt;
    return QString::number(devices->size());
}

std::optional<QString> USBCardModel::caption(const std::optional<QList<USB::USBDevice>>& devices)
{
    if (!devices)
        return QString(QChar(0x2014));
    if (devices->isEmpty())
        return Base::PlatformWording::text(
            QStringLiteral("Nothing is plugged in. Hubs and the Mac's own built-in devices are not listed."));
    return std::nullopt;
}

USBCardModel::Row USBCardModel::row(const USB::USBDevice& device)
{
    Row row;
    row.id = device.id;
    row.name = device.name;
    row.vendor = device.vendor;
    row.speed = device.linkSpeed && *device.linkSpeed >= 1 ? USB::USBDevice::speedName(*device.linkSpeed)
                                                           : QString(QChar(0x2014));
    if (device.powerAllocation)
        row.power = QString::number(*device.powerAllocation) + QStringLiteral(" mA") + QStringLiteral(" from the bus");
    return row;
}

} // namespace Features::SystemMonitor
