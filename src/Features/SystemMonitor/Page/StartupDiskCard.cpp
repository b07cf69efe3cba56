#include "Features/SystemMonitor/Page/StartupDiskCard.h"

#include "Base/Text/ByteFormatting.h"
#include "Features/SystemMonitor/Page/SystemCardText.h"

#include <algorithm>

namespace Features::SystemMonitor {

namespace {

quint64 nonNegativeBytes(qint64 bytes)
{
    return bytes < 0 ? 0 : quint64(bytes);
}

quint64 usedBytes(const Disks::Disk& disk)
{
    const quint64 total = nonNegativeBytes(disk.totalBytes);
    const quint64 free = nonNegativeBytes(disk.freeBytes);
    return total > free ? total - free : 0;
}

void setHealthBadge(SystemCardFace& face, const std::optional<Disks::DiskHealth>& health)
{
    face.badgeTint = MonitorTint::secondary;
    if (!health)
        return;
    face.help = health->details().join(QLatin1Char('\n'));
    if (const auto concern = health->concern()) {
        face.badge = *concern;
        face.badgeTint = MonitorTint::red;
        return;
    }
    face.badge = QStringLiteral("Healthy");
    face.badgeTint = MonitorTint::green;
}

} // namespace

double StartupDiskCard::usedFraction(const Disks::Disk& disk)
{
    const quint64 total = nonNegativeBytes(disk.totalBytes);
    if (total < 1)
        return 0;
    return std::min(1.0, double(usedBytes(disk)) / double(total));
}

SystemCardFace StartupDiskCard::face(const Readings& readings)
{
    SystemCardFace face;
    face.title = QStringLiteral("Disk");
    face.symbol = QStringLiteral("internaldrive");
    setHealthBadge(face, readings.diskHealth);
    if (!readings.startupDisk) {
        face.figure = SystemCardFace::Figure{SystemCardText::dash(), QString()};
        return face;
    }
    const Disks::Disk& disk = *readings.startupDisk;
    const auto [value, unit] = SystemCardText::splitAtLastSpace(Base::ByteFormatting::size(nonNegativeBytes(disk.freeBytes)));
    face.figure = SystemCardFace::Figure{value, unit, SystemCardFace::figureSize, QStringLiteral("free")};
    const double fraction = usedFraction(disk);
    const bool nearlyFull = fraction > 0.9;
    face.graph = SystemCardFace::Graph::bar;
    face.barFraction = fraction;
    face.graphTint = nearlyFull ? MonitorTint::orange : MonitorTint::accent;
    face.captions.emplaceBack(disk.name);
    face.captions.emplaceBack(Base::ByteFormatting::size(usedBytes(disk)) + QStringLiteral(" of ")
                          + Base::ByteFormatting::size(nonNegativeBytes(disk.totalBytes)) + QStringLiteral(" used"));
    face.captions.emplaceBack(QString::number(SystemCardText::percent(fraction)) + QStringLiteral("% full"),
                          nearlyFull ? MonitorTint::orange : MonitorTint::secondary);
    return face;
}

} // namespace Features::SystemMonitor
