#include "Shell/Services/InstalledApps.h"

namespace Shell {

QList<IgnoredApp> InstalledApps::pickable()
{
    QList<IgnoredApp> picked;
    for (const Core::LaunchableApp& app : apps())
        if (app.bundleID)
            picked.append({*app.bundleID, app.name});
    return picked;
}

} // namespace Shell
