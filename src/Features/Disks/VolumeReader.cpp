#include "Features/Disks/VolumeReader.h"

#include <QCollator>
#include <QFileInfo>

#include <algorithm>

namespace Features::Disks {

namespace {

std::optional<Disk> diskFrom(const Platform::MountedVolumes::Volume& volume)
{
    if (!volume.isBrowsable.value_or(false) || volume.totalBytes.value_or(0) <= 0 || !volume.deviceName
        || volume.deviceName->isEmpty())
        return std::nullopt;
    Disk disk;
    disk.id = *volume.deviceName;
    disk.url = volume.mountPoint;
    const QString lastComponent = QFileInfo(volume.mountPoint).fileName();
    // The root has no last component; its path is the one name it has.
    disk.name = volume.name.value_or(lastComponent.isEmpty() ? volume.mountPoint : lastComponent);
    disk.format = volume.format.value_or(QStringLiteral("Unknown"));
    disk.isInternal = volume.isInternal.value_or(false);
    disk.isEjectable = volume.isEjectable.value_or(false);
    disk.totalBytes = *volume.totalBytes;
    if (volume.availableForImportantUsage.value_or(0) > 0)
        disk.freeBytes = *volume.availableForImportantUsage;
    else
        disk.freeBytes = volume.availableBytes.value_or(0);
    return disk;
}

} // namespace

QList<Disk> VolumeReader::disksFrom(const QList<Platform::MountedVolumes::Volume>& volumes)
{
    QList<Disk> disks;
    for (const auto& volume : volumes) {
        if (auto disk = diskFrom(volume))
            disks.append(std::move(*disk));
    }
    // One disk needs no order, nor the collator made for it at every sample.
    if (disks.size() < 2)
        return disks;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(disks.begin(), disks.end(), [&](const Disk& a, const Disk& b) {
        if (a.isInternal != b.isInternal)
            return a.isInternal;
        return collator.compare(a.name, b.name) < 0;
    });
    return disks;
}

} // namespace Features::Disks
