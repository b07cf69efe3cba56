#include "Features/USB/USBCardModel.h"

namespace Features::USB {

std::optional<QString> USBCardModel::badge(const std::optional<QList<USBDevice>>& devices)
{
    if (!devices || devices->isEmpty())
        return std::nullopt;
    return QString::number(devices->size());
}

std::optional<QString> USBCardModel::caption(const std::optional<QList<USBDevice>>& devices)
{
    if (!devices)
        return QString(QChar(0x2014));
    if (devices->isEmpty())
        return QStringLiteral("Nothing is plugged in. Hubs and the computer's own built-in devices are not listed.");
    return std::nullopt;
}

USBCardModel::Row USBCardModel::row(const USBDevice& device)
{
    Row row;
    row.id = device.id;
    row.name = device.name;
    row.vendor = device.vendor;
    row.speed = device.linkSpeed && *device.linkSpeed >= 1 ? USBDevice::speedName(*device.linkSpeed)
                                                           : QString(QChar(0x2014));
    if (device.powerAllocation)
        row.power = QString::number(*device.powerAllocation) + QStringLiteral(" mA") + QStringLiteral(" from the bus");
    return row;
}

} // namespace Features::USB
