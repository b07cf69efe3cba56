#include "FuzzTarget.h"

#include "Core/Wallpaper/WallpaperHistory.h"

// The stored history is JSON anyone with access to the settings file may
// have written: what decodes must encode and decode to itself, and a plan
// never names a screen it was not given.
TESSARY_FUZZ_TARGET(WallpaperHistory)
{
    const auto history = Core::WallpaperHistory::decode(fuzzBytes(data, size));
    if (!history)
        return 0;
    if (Core::WallpaperHistory::decode(history->encode()) != history)
        __builtin_trap();
    const QStringList screens{QStringLiteral("HDMI-1#A1"), QStringLiteral("DP-2")};
    const auto plan = history->restorePlan(screens);
    for (const QString& screen : plan.pictures.keys() + plan.dynamic) {
        if (!screens.contains(screen))
            __builtin_trap();
    }
    return 0;
}
