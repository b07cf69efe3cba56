#include "BusValues.h"
#include "FuzzTarget.h"

#include "Platform/Devices/BlueZAccessories.h"

// One object BlueZ manages, each group an interface with its properties, as
// any service owning the name on the bus could describe it.
TESSARY_FUZZ_TARGET(BlueZObjects)
{
    const auto accessory = Platform::Linux::BlueZAccessories::accessoryOf(busGroups(fuzzBytes(data, size)));
    if (accessory && accessory->contains(QStringLiteral("Product"))
        && accessory->value(QStringLiteral("Product")).typeId() != QMetaType::QString)
        __builtin_trap();
    return 0;
}
