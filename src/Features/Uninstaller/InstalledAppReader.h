#pragma once

#include "Features/Uninstaller/AppFootprintMeasurer.h"
#include "Core/Applications/AppImageFile.h"
#include "Features/Uninstaller/InstalledApp.h"
#include "Features/Uninstaller/InstalledAppListing.h"
#include "Features/Uninstaller/PackageListings.h"
#include "Platform/Applications/PackageOwners.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Platform {
class ApplicationCatalogue;
}

namespace Features::Uninstaller {

// Reads this desktop's apps from disk: the entries the catalogue lists, the
// AppImages of the apps folder, and what dpkg, Flatpak and Snap say about
// them, each asked once per reading. Blocks on the package commands: call
// it off the GUI thread, one reading at a time.
class InstalledAppReader {
public:
    struct Commands {
        QString dpkgQuery;
        QString flatpak;
        QString snap;
    };
    struct Reading {
        QList<InstalledApp> apps;
        AppFootprintMeasurer::Facts facts;
    };

    InstalledAppReader(Platform::ApplicationCatalogue& catalogue, Commands commands, QString appImageFolder);

    Reading read();

    // The catalogue's entries and those one folder down, the first of each
    // id; those the menu hides marked so.
    static QList<InstalledAppListing::Entry> entries(Platform::ApplicationCatalogue& catalogue);
    // ".AppImage" files in the folder and in its subfolders, one level down.
    static QStringList appImagesIn(const QString& folder);
    // The file a snap's mount comes from: /var/lib/snapd/snaps/<name>_<revision>.snap.
    static QString snapFileOf(const QString& snapMount, const QString& snapsFolder);

    static constexpr double commandTimeout = 10; // seconds

private:
    QList<InstalledAppListing::AppImage> readAppImages();
    std::optional<QString> run(const QString& program, const QStringList& arguments) const;
    AppFootprintMeasurer::Facts factsFor(const QList<InstalledApp>& apps, const QHash<QString, std::optional<QString>>& owners,
        const QHash<QString, PackageListings::Package>& packages, const QList<InstalledAppListing::AppImage>& appImages);

    Platform::ApplicationCatalogue& m_catalogue;
    Commands m_commands;
    QString m_appImageFolder;
    Platform::PackageOwners m_owners;
    Core::AppImageFile m_appImageFile;
};

} // namespace Features::Uninstaller
