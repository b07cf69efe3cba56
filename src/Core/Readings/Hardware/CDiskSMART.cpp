#include "Core/Readings/Hardware/CDiskSMART.h"

#include "Platform/Hardware/Drives/DriveSMART.h"

#include <QString>

namespace Core {

namespace {

using Reader = std::optional<CDiskSMARTData> (Platform::DriveSMART::*)(const QString&);

bool readInto(Platform::DriveSMART& drives, Reader reader, const char* bsdName, CDiskSMARTData* record)
{
    if (!bsdName || !record)
        return false;
    *record = CDiskSMARTData{};
    const std::optional<CDiskSMARTData> read = (drives.*reader)(QString::fromUtf8(bsdName));
    if (!read)
        return false;
    *record = *read;
    return true;
}

} // namespace

bool cdisk_read_nvme_smart(Platform::DriveSMART& drives, const char* bsdName, CDiskSMARTData* record)
{
    return readInto(drives, &Platform::DriveSMART::readNVMe, bsdName, record);
}

bool cdisk_read_ata_smart(Platform::DriveSMART& drives, const char* bsdName, CDiskSMARTData* record)
{
    return readInto(drives, &Platform::DriveSMART::readATA, bsdName, record);
}

} // namespace Core
