#include "Features/Storage/Scan/DiskVolumeSpace.h"

#include "Platform/Storage/VolumeInfo.h"

namespace Features::Storage {

QString DiskVolumeSpace::unnamedVolumeName()
{
    return QStringLiteral("This computer");
}

std::optional<DiskVolumeSpace> DiskVolumeSpace::read(const QString& path, const Platform::VolumeInfo& volumes)
{
    const auto reading = volumes.read(path);
    if (!reading || reading->total <= 0)
        return std::nullopt;
    const QString name = reading->name && !reading->name->isEmpty() ? *reading->name : unnamedVolumeName();
    return DiskVolumeSpace{name, reading->total, reading->available.value_or(0)};
}

} // namespace Features::Storage
