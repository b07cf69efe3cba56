#pragma once

#include "Features/AppUpdates/UpdatableApp.h"

#include <QHash>
#include <QList>
#include <QString>

namespace Features::Uninstaller {
struct InstalledApp;
}

namespace Features::AppUpdates {

// The uninstaller's app list as the update check sees it: what a package
// manager installed goes to the system's software sources, an AppImage to
// the feed its update information names, the rest updates itself.
class AppUpdateListing {
public:
    struct Facts {
        QHash<QString, QString> versions; // by app path
        QHash<QString, QString> packages; // by app path: dpkg's package
        QHash<QString, QString> updateInformation; // by AppImage path
    };

    // Sorted by name, letter case aside; equal names keep their order.
    static QList<UpdatableApp> from(const QList<Uninstaller::InstalledApp>& apps, const Facts& facts);
};

} // namespace Features::AppUpdates
