#pragma once

#include "Features/Uninstaller/InstalledApp.h"
#include "Features/Uninstaller/PackageListings.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace Features::Uninstaller {

// Turns what was read about the desktop's entries and the AppImages into the
// app list: who owns each, where it lies, an entry that starts an AppImage
// folded into it, and the apps the system cannot do without left out.
class InstalledAppListing {
public:
    struct Entry {
        QString id; // desktop-file id
        QString file;
        QString name;
        QString program; // Exec's program as written
        QString windowClass;
        QString icon;
        // An entry the menu hides says only which icon it uses.
        bool shown = true;
    };
    struct AppImage {
        QString path;
        QString id; // its embedded entry's; empty when it has none
        QString name;
        QString windowClass;
        QString icon = {};
        QByteArray iconData = {}; // its own picture
    };

    // An entry that starts a listed AppImage goes with it, and so does the
    // icon file it names when no other entry uses that icon.
    // `entryOwners`: each entry file to the packages dpkg names for it
    // ("libc6:amd64, libc6:i386"); `packages`: dpkg's fields by package.
    static QList<InstalledApp> list(const QList<Entry>& entries, const QList<AppImage>& appImages,
        const QHash<QString, std::optional<QString>>& entryOwners, const QHash<QString, PackageListings::Package>& packages);

    // Flatpak and Snap by where the entry lies, then a package, else the person's own.
    static AppOwner ownerOf(const QString& entryFile, const std::optional<QString>& packages);
    // The Flatpak deploy folder, /snap/<name>, else the entry itself.
    static QString locationOf(const QString& entryFile, AppOwner owner);
    // "libc6:amd64, libc6:i386" to "libc6".
    static QStringList packageNames(const QString& packages);
};

} // namespace Features::Uninstaller
