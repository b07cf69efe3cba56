#pragma once

#include "Features/Storage/Scan/AppRegistry.h"

#include <QStringList>

namespace Platform {
class AppProcesses;
}

namespace Features::Storage {

// Installed applications are the desktop entries in the "applications"
// folders of the XDG data folders (Flatpak's exports among them). An entry in
// a subfolder has the folder in its id, joined with "-". Running applications
// are the processes we may look at, named through their executables.
class DesktopAppRegistry : public AppRegistry {
public:
    DesktopAppRegistry(QStringList applicationFolders, Platform::AppProcesses& processes);

    // The person's folder first, then those of $XDG_DATA_DIRS.
    static QStringList defaultFolders();

    QSet<QString> installedIdentifiers() const override;
    bool isRegistered(const QString& identifier) const override;
    // Each process's executable named as AppIdentity names its application.
    QSet<QString> runningIdentifiers() const override;

private:
    // The ids of applications with these executables (file names).
    QSet<QString> identifiersOfExecutables(const QSet<QString>& executables) const;

    QStringList m_folders;
    Platform::AppProcesses& m_processes;
};

} // namespace Features::Storage
