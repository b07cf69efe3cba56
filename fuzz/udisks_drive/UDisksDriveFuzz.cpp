#include "BusValues.h"
#include "FuzzTarget.h"

#include "Platform/Storage/UDisksVolumeEjector.h"

// A drive's properties and a block device's Drive, as udisks2 (or whatever
// owns its name) answers them when a volume is ejected.
TESSARY_FUZZ_TARGET(UDisksDrive)
{
    const QVariantMap properties = busProperties(fuzzBytes(data, size));
    const QString method = Platform::Linux::UDisksVolumeEjector::releaseMethodOf(properties);
    if (!method.isEmpty() && method != u"Eject" && method != u"PowerOff")
        __builtin_trap();
    (void)Platform::Linux::UDisksVolumeEjector::drivePathOf(properties.value(QStringLiteral("Drive")));
    return 0;
}
