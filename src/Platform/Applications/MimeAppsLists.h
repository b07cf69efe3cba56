#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace Platform::Linux {

// The default application of a MIME type by the XDG mime-apps rules, read
// from the list files of the given places: the desktop-specific
// mimeapps.list before the plain one in each folder, the user's folders
// before the system's, then the older defaults.list and last the
// mimeinfo.cache of the applications folders. In each list the first desktop
// id whose entry exists wins.
class MimeAppsLists {
public:
    struct Places {
        QString configHome;
        QStringList configDirs;
        // The applications folders, the person's first.
        QStringList applicationFolders;
        // The names in $XDG_CURRENT_DESKTOP, as written.
        QStringList desktops;
    };

    explicit MimeAppsLists(Places places);

    // The desktop file of the default application, or none.
    std::optional<QString> defaultEntry(const QString& mimeType) const;

    // The desktop ids a list file names for `mimeType` in `group`, in order;
    // ids that could step out of an applications folder are left out.
    static QStringList listedIds(const QByteArray& listFile, QByteArrayView group, QByteArrayView mimeType);

private:
    struct ListFile {
        QString path;
        QByteArrayView group;
    };

    QList<ListFile> listFilesInOrder() const;
    std::optional<QString> installedEntry(const QString& desktopId) const;

    Places m_places;
};

} // namespace Platform::Linux
