#include "FuzzTarget.h"

#include "Features/AppUpdates/SystemUpdates.h"

// What apt, Flatpak and Snap print about upgradable software.
TESSARY_FUZZ_TARGET(SystemUpdates)
{
    using Features::AppUpdates::SystemUpdates;
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    for (const auto& list : {SystemUpdates::parseApt(text), SystemUpdates::parseFlatpak(text), SystemUpdates::parseSnap(text)}) {
        if (list.contains(QString()))
            __builtin_trap();
    }
    return 0;
}
