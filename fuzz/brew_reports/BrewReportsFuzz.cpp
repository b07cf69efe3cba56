#include "FuzzTarget.h"

#include "Features/Homebrew/HomebrewBridge.h"

// brew's installed and outdated reports, read from the same bytes.
TESSARY_FUZZ_TARGET(BrewReports)
{
    using Features::Homebrew::HomebrewBridge;
    const QByteArray bytes = fuzzBytes(data, size);
    const auto outdated = HomebrewBridge::parseOutdated(bytes);
    if (const auto packages = HomebrewBridge::parseInstalled(bytes, outdated)) {
        for (const auto& package : *packages) {
            if (package.name.isEmpty())
                __builtin_trap();
        }
    }
    return 0;
}
