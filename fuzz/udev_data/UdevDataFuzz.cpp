#include "FuzzTarget.h"

#include "Platform/Storage/UdevDeviceData.h"

// udev's device data carries labels and names that whoever formatted a disk chose.
TESSARY_FUZZ_TARGET(UdevData)
{
    const auto device = Platform::UdevDeviceData::parse(fuzzBytes(data, size));
    device.label();
    device.property(QStringLiteral("ID_BUS"));
    return 0;
}
