#include "FuzzTarget.h"

#include "UI/Kit/FileIconCache.h"

// Desktop entries are written by any package and by the person.
TESSARY_FUZZ_TARGET(DesktopEntryIcon)
{
    const auto icon = UI::FileIconCache::desktopEntryIcon(fuzzBytes(data, size));
    if (icon && (icon->isEmpty() || icon->contains(QLatin1Char('\n'))))
        __builtin_trap();
    return 0;
}
