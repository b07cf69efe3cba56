#include "Features/AppUpdates/AppUpdateListing.h"

#include "Features/Uninstaller/InstalledApp.h"

#include <QCollator>
#include <QFileInfo>

#include <algorithm>

namespace Features::AppUpdates {

QList<UpdatableApp> AppUpdateListing::from(const QList<Uninstaller::InstalledApp>& apps, const Facts& facts)
{
    using Uninstaller::AppOwner;
    QList<UpdatableApp> list;
    for (const Uninstaller::InstalledApp& installed : apps) {
        UpdatableApp app;
        app.path = installed.path;
        app.desktopID = installed.desktopID;
        app.name = installed.name;
        const QString version = facts.versions.value(installed.path);
        if (!version.isEmpty())
            app.shortVersion = version;
        switch (installed.owner) {
        case AppOwner::appImage:
            app.feedURL = UpdatableApp::feedOf(facts.updateInformation.value(installed.path));
            break;
        case AppOwner::package:
            app.isFromAppStore = true;
            app.manager = SoftwareManager::apt;
            app.package = facts.packages.value(installed.path);
            break;
        case AppOwner::flatpak:
            app.isFromAppStore = true;
            app.manager = SoftwareManager::flatpak;
            app.package = QFileInfo(installed.path).fileName();
            break;
        case AppOwner::snap:
            app.isFromAppStore = true;
            app.manager = SoftwareManager::snap;
            app.package = QFileInfo(installed.path).fileName();
            break;
        case AppOwner::ownEntry:
            break;
        }
        list.append(std::move(app));
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(list.begin(), list.end(),
        [&collator](const UpdatableApp& a, const UpdatableApp& b) { return collator.compare(a.name, b.name) < 0; });
    return list;
}

} // namespace Features::AppUpdates
