#include "Core/Hardware/CDiskSMART.h"

#include "Platform/Backends.h"
#include "Platform/Hardware/DriveSMART.h"
#include "Platform/Hardware/HardwareBackends.h"

#include <QString>

namespace Core {

namespace {

using Reader = std::optional<CDiskSMARTData> (Platform::DriveSMART::*)(const QString&);

bool readInto(Reader reader, const char* bsdName, CDiskSMARTData* record)
{
    if (!bsdName || !record)
        return false;
    *record = CDiskSMARTData{};
    const std::optional<CDiskSMARTData> read = (Platform::Backends::current().hardware().driveSMART().*reader)(QString::fromUtf8(bsdName));
    if (!read)
        return false;
    *record = *read;
    return true;
}

} // namespace

bool cdisk_read_nvme_smart(const char* bsdName, CDiskSMARTData* record)
{
    return readInto(&Platform::DriveSMART::readNVMe, bsdName, record);
}

bool cdisk_read_ata_smart(const char* bsdName, CDiskSMARTData* record)
{
    return readInto(&Platform::DriveSMART::readATA, bsdName, record);
}

} // namespace Core
