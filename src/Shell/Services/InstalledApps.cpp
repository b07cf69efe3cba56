#include "Shell/Services/InstalledApps.h"

namespace Shell {

QList<IgnoredApp> InstalledApps::pickable()
{
    QList<IgnoredApp> picked;
    for (const Core::LaunchableApp& app : apps())
        if (app.desktopID)
            picked.append({*app.desktopID, app.name});
    return picked;
}

} // namespace Shell
