#include "Features/Disks/DisksSectionModel.h"

#include "Base/Text/ByteFormatting.h"
#include "Base/Text/FixedDecimals.h"

#include <QStringList>

#include <algorithm>

namespace Features::Disks {

qint64 DisksSectionModel::usedBytes(const Disk& disk)
{
    return std::max<qint64>(0, disk.totalBytes - disk.freeBytes);
}

double DisksSectionModel::usedFraction(const Disk& disk)
{
    if (disk.totalBytes <= 0)
        return 0;
    return std::min(1.0, double(usedBytes(disk)) / double(disk.totalBytes));
}

DisksSectionModel::Fill DisksSectionModel::fill(double usedFraction)
{
    if (usedFraction >= 0.95)
        return Fill::red;
    if (usedFraction >= 0.85)
        return Fill::orange;
    return Fill::accent;
}

QString DisksSectionModel::kindLine(const Disk& disk)
{
    return (disk.isInternal ? QStringLiteral("Internal") : QStringLiteral("External")) + QStringLiteral(" - ")
           + disk.format;
}

QString DisksSectionModel::storageLine(const Disk& disk)
{
    return Base::ByteFormatting::size(quint64(usedBytes(disk))) + QStringLiteral(" / ")
           + Base::ByteFormatting::size(quint64(std::max<qint64>(0, disk.totalBytes)));
}

QString DisksSectionModel::rate(std::optional<double> bytesPerSecond)
{
    if (!bytesPerSecond)
        return QStringLiteral("—");
    return Base::ByteFormatting::rate(*bytesPerSecond);
}

std::optional<QString> DisksSectionModel::temperature(const Disk& disk)
{
    if (!disk.health || !disk.health->temperatureCelsius)
        return std::nullopt;
    return Base::FixedDecimals::text(*disk.health->temperatureCelsius, 0) + QStringLiteral("°C");
}

bool DisksSectionModel::hasConcern(const DiskHealth& health)
{
    return health.concern().has_value();
}

QString DisksSectionModel::badge(const DiskHealth& health)
{
    return hasConcern(health) ? QStringLiteral("Check") : QStringLiteral("Healthy");
}

QString DisksSectionModel::healthDetail(const DiskHealth& health)
{
    QStringList lines{health.concern().value_or(QStringLiteral("The drive reports no problems"))};
    lines.append(health.details());
    return lines.join(u'\n');
}

QString DisksSectionModel::reclaimLine(qint64 reclaimableBytes)
{
    // The phrase names only the kinds of places this build measures.
    if (reclaimableBytes < 1)
        return QStringLiteral("npm, Docker, Homebrew and the rest");
    return Base::ByteFormatting::size(quint64(reclaimableBytes)) + QStringLiteral(" in caches and build output");
}

} // namespace Features::Disks
