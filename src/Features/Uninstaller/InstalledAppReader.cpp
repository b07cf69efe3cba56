#include "Features/Uninstaller/InstalledAppReader.h"

#include "Base/Process/Subprocess.h"
#include "Platform/Applications/ApplicationCatalogue.h"
#include "Platform/Applications/DesktopEntryExec.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace Features::Uninstaller {

namespace {

const QString entrySuffix = QStringLiteral(".desktop");
const QString snapsFolder = QStringLiteral("/var/lib/snapd/snaps");

void appendEntriesIn(const QString& folder, const QString& idPrefix, QList<std::pair<QString, QString>>& found)
{
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& file : files) {
        if (file.fileName().endsWith(entrySuffix))
            found.append({file.filePath(), idPrefix + file.fileName().chopped(entrySuffix.size())});
    }
}

QStringList appImageFilesIn(const QString& folder)
{
    QStringList found;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& file : files) {
        if (file.fileName().endsWith(QLatin1String(".AppImage"), Qt::CaseInsensitive))
            found.append(file.absoluteFilePath());
    }
    return found;
}

} // namespace

InstalledAppReader::InstalledAppReader(Platform::ApplicationCatalogue& catalogue, Commands commands, QString appImageFolder)
    : m_catalogue(catalogue)
    , m_commands(std::move(commands))
    , m_appImageFolder(std::move(appImageFolder))
    , m_owners(m_commands.dpkgQuery)
{
}

QList<InstalledAppListing::Entry> InstalledAppReader::entries(Platform::ApplicationCatalogue& catalogue)
{
    QList<std::pair<QString, QString>> candidates; // file, id
    for (const QString& root : catalogue.folders()) {
        appendEntriesIn(root, {}, candidates);
        const QFileInfoList subfolders = QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& folder : subfolders)
            appendEntriesIn(folder.filePath(), folder.fileName() + QLatin1Char('-'), candidates);
    }
    QList<InstalledAppListing::Entry> entries;
    QSet<QString> taken;
    for (const auto& [file, id] : std::as_const(candidates)) {
        // An id the person's own folder holds hides the system's, listed or not.
        if (taken.contains(id))
            continue;
        taken.insert(id);
        const std::optional<QString> name = catalogue.displayName(file);
        const Core::DesktopEntryKeys keys = Core::DesktopEntryKeys::read(file);
        entries.append({id, file, name.value_or(QString()), Platform::DesktopEntryExec::program(keys.exec).value_or(QString()),
            keys.windowClass, keys.icon, name.has_value()});
    }
    return entries;
}

QStringList InstalledAppReader::appImagesIn(const QString& folder)
{
    QStringList found = appImageFilesIn(folder);
    const QFileInfoList subfolders = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& subfolder : subfolders)
        found += appImageFilesIn(subfolder.filePath());
    return found;
}

QString InstalledAppReader::snapFileOf(const QString& snapMount, const QString& snapsFolder)
{
    const QString revision = QFileInfo(snapMount + QStringLiteral("/current")).symLinkTarget();
    if (revision.isEmpty())
        return {};
    return snapsFolder + QLatin1Char('/') + QFileInfo(snapMount).fileName() + QLatin1Char('_') + QFileInfo(revision).fileName()
        + QStringLiteral(".snap");
}

QList<InstalledAppListing::AppImage> InstalledAppReader::readAppImages()
{
    QList<InstalledAppListing::AppImage> images;
    for (const QString& path : appImagesIn(m_appImageFolder)) {
        const auto contents = m_appImageFile.read(path);
        if (contents)
            images.append({path, contents->id, contents->keys.name, contents->keys.windowClass, contents->keys.icon, contents->icon});
    }
    return images;
}

std::optional<QString> InstalledAppReader::run(const QString& program, const QStringList& arguments) const
{
    if (program.isEmpty() || !QFileInfo(program).isExecutable())
        return std::nullopt;
    const auto output = Base::Subprocess::run(program, arguments, commandTimeout,
        Base::Subprocess::Environment{{QStringLiteral("LC_ALL"), QStringLiteral("C")}});
    if (!output)
        return std::nullopt;
    return output->standardOut;
}

InstalledAppReader::Reading InstalledAppReader::read()
{
    const QList<InstalledAppListing::Entry> found = entries(m_catalogue);
    const QList<InstalledAppListing::AppImage> appImages = readAppImages();
    QStringList files;
    for (const InstalledAppListing::Entry& entry : found) {
        if (entry.shown)
            files.append(entry.file);
    }
    const QHash<QString, std::optional<QString>> owners = m_owners.owners(files);
    QStringList packageNames;
    for (const std::optional<QString>& owner : owners) {
        if (owner)
            packageNames += InstalledAppListing::packageNames(*owner);
    }
    packageNames.removeDuplicates();
    QHash<QString, PackageListings::Package> packages;
    if (!packageNames.isEmpty()) {
        // dpkg-query answers for the packages it knows even when one is unknown.
        if (const auto output = run(m_commands.dpkgQuery, PackageListings::dpkgQueryArguments(packageNames)))
            packages = PackageListings::parseDpkg(*output);
    }
    Reading reading;
    reading.apps = InstalledAppListing::list(found, appImages, owners, packages);
    reading.facts = factsFor(reading.apps, owners, packages, appImages);
    return reading;
}

AppFootprintMeasurer::Facts InstalledAppReader::factsFor(const QList<InstalledApp>& apps,
    const QHash<QString, std::optional<QString>>& owners, const QHash<QString, PackageListings::Package>& packages,
    const QList<InstalledAppListing::AppImage>& appImages)
{
    const bool anyFlatpak = std::any_of(apps.cbegin(), apps.cend(), [](const InstalledApp& app) { return app.owner == AppOwner::flatpak; });
    const bool anySnap = std::any_of(apps.cbegin(), apps.cend(), [](const InstalledApp& app) { return app.owner == AppOwner::snap; });
    QHash<QString, QString> flatpakVersions;
    if (anyFlatpak) {
        if (const auto output = run(m_commands.flatpak,
                {QStringLiteral("list"), QStringLiteral("--app"), QStringLiteral("--columns=application,version")}))
            flatpakVersions = PackageListings::parseFlatpak(*output);
    }
    QHash<QString, QString> snapVersions;
    if (anySnap) {
        if (const auto output = run(m_commands.snap, {QStringLiteral("list")}))
            snapVersions = PackageListings::parseSnap(*output);
    }
    QHash<QString, QString> appImageVersions;
    for (const InstalledAppListing::AppImage& image : appImages) {
        if (const auto contents = m_appImageFile.read(image.path))
            appImageVersions.insert(image.path, contents->keys.version);
    }

    AppFootprintMeasurer::Facts facts;
    for (const InstalledApp& app : apps) {
        switch (app.owner) {
        case AppOwner::package: {
            const QStringList names = InstalledAppListing::packageNames(owners.value(app.path).value_or(QString()));
            const auto package = names.isEmpty() ? packages.cend() : packages.constFind(names.first());
            if (!names.isEmpty())
                facts.packages.insert(app.path, names.first());
            if (package == packages.cend())
                break;
            if (package->installedBytes)
                facts.bundleBytes.insert(app.path, *package->installedBytes);
            facts.versions.insert(app.path, package->version);
            break;
        }
        case AppOwner::flatpak:
            facts.versions.insert(app.path, flatpakVersions.value(QFileInfo(app.path).fileName()));
            break;
        case AppOwner::snap: {
            const QString snapFile = snapFileOf(app.path, snapsFolder);
            if (!snapFile.isEmpty())
                facts.bundleBytes.insert(app.path, AppFootprintMeasurer::allocatedBytes(snapFile));
            facts.versions.insert(app.path, snapVersions.value(QFileInfo(app.path).fileName()));
            break;
        }
        case AppOwner::appImage:
            facts.versions.insert(app.path, appImageVersions.value(app.path));
            break;
        case AppOwner::ownEntry:
            break;
        }
    }
    return facts;
}

} // namespace Features::Uninstaller
