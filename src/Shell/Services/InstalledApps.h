#pragma once

#include "Core/Applications/LaunchableApp.h"
#include "Shell/Settings/IgnoredApp.h"

#include <QList>

namespace Shell {

// The applications the person can start, as the one app index lists them;
// the core keeps that index, the composition lends it and warms it at launch.
class InstalledApps {
public:
    virtual ~InstalledApps() = default;

    // GUI thread; the list kept now, read again in the background when an
    // applications folder changed.
    virtual QList<Core::LaunchableApp> apps() = 0;

    // Those with a desktop-file id, as the settings' lists of apps pick them.
    QList<IgnoredApp> pickable();
};

} // namespace Shell
