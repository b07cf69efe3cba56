#pragma once

#include "Features/Storage/AppRegistry.h"

#include <QStringList>

namespace Features::Storage {

// Installed applications are the desktop entries in the "applications"
// folders of the XDG data folders (Flatpak's exports among them). An entry in
// a subfolder has the folder in its id, joined with "-".
class DesktopAppRegistry : public AppRegistry {
public:
    explicit DesktopAppRegistry(QStringList applicationFolders);

    // The person's folder first, then those of $XDG_DATA_DIRS.
    static QStringList defaultFolders();

    QSet<QString> installedIdentifiers() const override;
    bool isRegistered(const QString& identifier) const override;

private:
    QStringList m_folders;
};

} // namespace Features::Storage
