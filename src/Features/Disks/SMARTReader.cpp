#include "Features/Disks/SMARTReader.h"

#include "Core/Readings/Hardware/CDiskSMART.h"
#include "Platform/Hardware/Drives/DriveSMART.h"
#include "Platform/Storage/BlockDevices.h"

#include <limits>

namespace Features::Disks {

namespace {

// A count beyond the signed range is kept as the largest one.
qint64 signedCount(std::uint64_t count)
{
    return count > std::uint64_t(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(count);
}

} // namespace

std::optional<DiskHealth> SMARTReader::health(Platform::BlockDevices& drives, Platform::DriveSMART& smart,
                                             const QString& deviceName)
{
    // A partition answers for its drive.
    const QByteArray drive = drives.driveName(deviceName).toUtf8();
    CDiskSMARTData record;
    if (Core::cdisk_read_nvme_smart(smart, drive.constData(), &record))
        return health(record, DiskHealth::Source::nvme);
    record = {};
    if (Core::cdisk_read_ata_smart(smart, drive.constData(), &record))
        return health(record, DiskHealth::Source::ata);
    return std::nullopt;
}

DiskHealth SMARTReader::health(const CDiskSMARTData& data, DiskHealth::Source source)
{
    DiskHealth health;
    health.source = source;
    health.criticalWarning = data.criticalWarning;
    if (data.hasPercentageUsed)
        health.percentageUsed = data.percentageUsed;
    if (data.hasAvailableSpare) {
        health.availableSpare = data.availableSpare;
        health.availableSpareThreshold = data.availableSpareThreshold;
    }
    if (data.hasTemperature)
        health.temperatureCelsius = data.temperatureCelsius;
    if (data.hasPowerOnHours)
        health.powerOnHours = signedCount(data.powerOnHours);
    if (data.hasUnsafeShutdowns)
        health.unsafeShutdowns = signedCount(data.unsafeShutdowns);
    if (data.hasMediaErrors)
        health.mediaErrors = signedCount(data.mediaErrors);
    return health;
}

} // namespace Features::Disks
