#include "Features/Uninstaller/InstalledAppListing.h"

#include "Features/Uninstaller/LeftoverScanner.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace Features::Uninstaller {

namespace {

const QString flatpakExports = QStringLiteral("/exports/share/applications/");
const QString snapEntries = QStringLiteral("/var/lib/snapd/desktop/applications/");

QString entryBaseName(const QString& entryFile)
{
    QString name = QFileInfo(entryFile).fileName();
    if (name.endsWith(QStringLiteral(".desktop")))
        name.chop(8);
    return name;
}

// Programs that only start another one say nothing about the app's data.
QString programName(const QString& program)
{
    static const QSet<QString> starters{QStringLiteral("env"), QStringLiteral("sh"), QStringLiteral("bash"),
        QStringLiteral("flatpak"), QStringLiteral("snap")};
    const QString name = QFileInfo(program).fileName();
    return starters.contains(name) ? QString() : name;
}

bool isEssentialOwner(const std::optional<QString>& owners, const QHash<QString, PackageListings::Package>& packages)
{
    if (!owners)
        return false;
    const QStringList names = InstalledAppListing::packageNames(*owners);
    return std::any_of(names.cbegin(), names.cend(), [&packages](const QString& name) {
        const auto package = packages.constFind(name);
        return package != packages.cend() && PackageListings::isEssential(*package);
    });
}

// The AppImage of `apps` an entry starts, by its absolute program path.
std::optional<qsizetype> startedAppImage(const InstalledAppListing::Entry& entry, const QHash<QString, qsizetype>& appImageAt)
{
    if (!entry.shown || !QDir::isAbsolutePath(entry.program) || !LeftoverScanner::isUsableName(entry.id))
        return std::nullopt;
    const auto image = appImageAt.constFind(QDir::cleanPath(entry.program));
    return image == appImageAt.cend() ? std::nullopt : std::optional(*image);
}

// By its path, or by a theme name the file carries.
bool usesIcon(const InstalledAppListing::Entry& entry, const QString& iconFile)
{
    if (entry.icon.isEmpty())
        return false;
    if (QDir::isAbsolutePath(entry.icon))
        return QDir::cleanPath(entry.icon) == QDir::cleanPath(iconFile);
    const QFileInfo file(iconFile);
    return entry.icon == file.completeBaseName() || entry.icon == file.fileName();
}

bool isIconOfItsOwn(const QString& iconFile, qsizetype image, const QList<InstalledAppListing::Entry>& entries,
    const QHash<QString, qsizetype>& appImageAt)
{
    return std::none_of(entries.cbegin(), entries.cend(), [&](const InstalledAppListing::Entry& other) {
        return startedAppImage(other, appImageAt) != image && usesIcon(other, iconFile);
    });
}

void addCompanionOnce(InstalledApp& app, const QString& path, AppLeftover::Kind kind)
{
    const AppLeftover companion = AppLeftover::at(QDir::cleanPath(path), kind);
    if (!app.companions.contains(companion))
        app.companions.append(companion);
}

void sortByName(QList<InstalledApp>& apps)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(apps.begin(), apps.end(),
        [&collator](const InstalledApp& left, const InstalledApp& right) { return collator.compare(left.name, right.name) < 0; });
}

} // namespace

AppOwner InstalledAppListing::ownerOf(const QString& entryFile, const std::optional<QString>& packages)
{
    if (entryFile.contains(QStringLiteral("/flatpak") + flatpakExports))
        return AppOwner::flatpak;
    if (entryFile.startsWith(snapEntries))
        return AppOwner::snap;
    return packages ? AppOwner::package : AppOwner::ownEntry;
}

QString InstalledAppListing::locationOf(const QString& entryFile, AppOwner owner)
{
    if (owner == AppOwner::flatpak) {
        const QString root = entryFile.left(entryFile.indexOf(flatpakExports));
        return root + QStringLiteral("/app/") + entryBaseName(entryFile);
    }
    if (owner == AppOwner::snap) {
        const QString snap = entryBaseName(entryFile).section(QLatin1Char('_'), 0, 0);
        if (!snap.isEmpty())
            return QStringLiteral("/snap/") + snap;
    }
    return entryFile;
}

QStringList InstalledAppListing::packageNames(const QString& packages)
{
    QStringList names;
    for (const QString& package : packages.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = package.trimmed().section(QLatin1Char(':'), 0, 0);
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names;
}

QList<InstalledApp> InstalledAppListing::list(const QList<Entry>& entries, const QList<AppImage>& appImages,
    const QHash<QString, std::optional<QString>>& entryOwners, const QHash<QString, PackageListings::Package>& packages)
{
    QList<InstalledApp> apps;
    QHash<QString, qsizetype> appImageAt;
    for (const AppImage& image : appImages) {
        if (!LeftoverScanner::isUsableName(image.id))
            continue;
        appImageAt.insert(QDir::cleanPath(image.path), apps.size());
        const QString name = image.name.isEmpty() ? QFileInfo(image.path).completeBaseName() : image.name;
        apps.append({image.id, name, image.path, image.windowClass, QFileInfo(image.path).fileName(), AppOwner::appImage, {}, image.icon,
            image.iconData});
    }
    for (const Entry& entry : entries) {
        if (!entry.shown || !LeftoverScanner::isUsableName(entry.id))
            continue;
        if (const auto folded = startedAppImage(entry, appImageAt)) {
            InstalledApp& image = apps[*folded];
            addCompanionOnce(image, entry.file, AppLeftover::Kind::menuEntry);
            if (QDir::isAbsolutePath(entry.icon)) {
                if (isIconOfItsOwn(entry.icon, *folded, entries, appImageAt))
                    addCompanionOnce(image, entry.icon, AppLeftover::Kind::icon);
                // The image's own icon is a name no theme knows; this one is a file.
                if (!QDir::isAbsolutePath(image.icon))
                    image.icon = entry.icon;
            }
            continue;
        }
        const std::optional<QString> owners = entryOwners.value(entry.file);
        const AppOwner owner = ownerOf(entry.file, owners);
        if (owner == AppOwner::package && isEssentialOwner(owners, packages))
            continue;
        apps.append({entry.id, entry.name, locationOf(entry.file, owner), entry.windowClass, programName(entry.program),
            owner, {}, entry.icon});
    }
    sortByName(apps);
    return apps;
}

} // namespace Features::Uninstaller
