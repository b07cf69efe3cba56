#include "FuzzTarget.h"

#include "Features/Palette/Sources/FirefoxBookmarks.h"

#include <QSet>

// Firefox's "profiles.ini", written by another program.
TESSARY_FUZZ_TARGET(FirefoxProfiles)
{
    const auto profiles = Features::Palette::FirefoxBookmarks::profilePaths(QString::fromUtf8(fuzzBytes(data, size)));
    QSet<QString> paths;
    for (const auto& profile : profiles) {
        // Each path is listed once.
        if (paths.contains(profile.path))
            __builtin_trap();
        paths.insert(profile.path);
    }
    return 0;
}
