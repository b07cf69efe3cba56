#include "Platform/Network/Connections/WirelessSignal.h"

#include <QList>

namespace Platform {

namespace {

// The table prints dBm figures with a trailing full stop ("-52.").
std::optional<int> dbmField(QByteArray field)
{
    if (field.endsWith('.'))
        field.chop(1);
    bool ok = false;
    const int value = field.toInt(&ok);
    if (!ok || value < -255 || value > 0)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<WirelessSignal> WirelessSignal::parse(const QByteArray& procNetWireless, const QString& interfaceName)
{
    const QByteArray wanted = interfaceName.toUtf8() + ':';
    for (const QByteArray& line : procNetWireless.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 5 || fields[0] != wanted)
            continue;
        const auto level = dbmField(fields[3]);
        if (!level)
            return std::nullopt;
        // -256 is the driver's way of saying it measures no noise.
        return WirelessSignal{*level, dbmField(fields[4])};
    }
    return std::nullopt;
}

} // namespace Platform
