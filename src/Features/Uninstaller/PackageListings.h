#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace Features::Uninstaller {

// What the package managers answer about the apps they installed: dpkg's
// fields by package, Flatpak's and Snap's versions by id. Lines that do not
// read are left out.
class PackageListings {
public:
    struct Package {
        QString priority;
        std::optional<qint64> installedBytes; // Installed-Size is in KiB
        QString version;
        bool operator==(const Package&) const = default;
    };

    // The format `dpkgQueryArguments` asks for.
    static QStringList dpkgQueryArguments(const QStringList& packages);
    static QHash<QString, Package> parseDpkg(const QString& output);
    // `flatpak list --app --columns=application,version`: tab-separated.
    static QHash<QString, QString> parseFlatpak(const QString& output);
    // `snap list`: a heading, then name and version among other columns.
    static QHash<QString, QString> parseSnap(const QString& output);

    // Apps the system cannot do without are never offered.
    static bool isEssential(const Package& package);
};

} // namespace Features::Uninstaller
