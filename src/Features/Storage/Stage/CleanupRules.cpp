#include "Features/Storage/Stage/CleanupRules.h"

#include "Features/Storage/Scan/HomePlaces.h"
#include "Platform/Storage/VolumeInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace Features::Storage {

namespace {

struct FolderIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FolderIdentity&) const = default;
};

std::optional<FolderIdentity> identityAt(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FolderIdentity{status.st_dev, status.st_ino};
}

bool isOneOf(const std::optional<FolderIdentity>& identity, const QStringList& folders)
{
    if (!identity)
        return false;
    for (const QString& folder : folders) {
        if (identityAt(folder) == identity)
            return true;
    }
    return false;
}

QStringList componentsOf(const QString& path)
{
    return path.split(u'/', Qt::SkipEmptyParts);
}

} // namespace

CleanupRules::CleanupRules(QString home, QStringList protectedFolders, QStringList syncedFolders, QList<Volume> volumes)
    : m_home(resolved(home))
    , m_protectedFolders(std::move(protectedFolders))
    , m_syncedFolders(std::move(syncedFolders))
    , m_volumes(std::move(volumes))
{
}

CleanupRules CleanupRules::forPerson(const HomePlaces& places, const Platform::VolumeInfo& volumes)
{
    QStringList protectedFolders;
    for (const QString& name : protectedHomeFolderNames())
        protectedFolders.append(places.home + u'/' + name);
    protectedFolders += userDirectories(places.home, places.config);
    protectedFolders += {places.home + QStringLiteral("/.config"), places.home + QStringLiteral("/.local")};
    QStringList syncedFolders;
    for (const QString& name : syncedLibraryFolderNames())
        syncedFolders.append(places.home + QStringLiteral("/Library/") + name);
    QList<Volume> disks;
    for (const Platform::MountTable::Mount& mount : volumes.mountTable().userVisibleMounts(volumes.userName()))
        disks.append({mount.mountPoint, makedev(mount.major, mount.minor)});
    return CleanupRules(places.home, protectedFolders, syncedFolders, disks);
}

const QStringList& CleanupRules::protectedHomeFolderNames()
{
    static const QStringList names{QStringLiteral("Documents"), QStringLiteral("Desktop"), QStringLiteral("Downloads"),
        QStringLiteral("Library"), QStringLiteral("Pictures"), QStringLiteral("Movies"), QStringLiteral("Music"),
        QStringLiteral("Applications"), QStringLiteral("Public"), QStringLiteral("Developer"), QStringLiteral("iCloud Drive")};
    return names;
}

const QStringList& CleanupRules::syncedLibraryFolderNames()
{
    static const QStringList names{QStringLiteral("Mobile Documents"), QStringLiteral("CloudStorage")};
    return names;
}

QStringList CleanupRules::userDirectories(const QString& home, const QString& configFolder)
{
    QFile file(configFolder + QStringLiteral("/user-dirs.dirs"));
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
        return {};
    QStringList folders;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype equals = line.indexOf(u'=');
        if (line.startsWith(u'#') || !line.startsWith(QLatin1String("XDG_")) || equals < 0)
            continue;
        QString value = line.mid(equals + 1).trimmed();
        if (value.size() < 2 || !value.startsWith(u'"') || !value.endsWith(u'"'))
            continue;
        value = value.mid(1, value.size() - 2);
        if (value.startsWith(QLatin1String("$HOME")))
            value = home + value.mid(5);
        // The home folder itself stands for an unset folder.
        if (value.startsWith(u'/') && QDir::cleanPath(value) != QDir::cleanPath(home))
            folders.append(QDir::cleanPath(value));
    }
    return folders;
}

QString CleanupRules::resolved(const QString& path)
{
    QString existing = QDir::cleanPath(QDir(QDir::rootPath()).absoluteFilePath(path));
    QStringList missing;
    while (!QFileInfo::exists(existing) && existing != QLatin1String("/")) {
        missing.prepend(existing.section(u'/', -1));
        existing = existing.section(u'/', 0, -2);
        if (existing.isEmpty())
            existing = QStringLiteral("/");
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    QString result = canonical.isEmpty() ? existing : canonical;
    for (const QString& name : missing)
        result = result == QLatin1String("/") ? u'/' + name : result + u'/' + name;
    return QDir::cleanPath(result);
}

bool CleanupRules::isAllowedInsideHome(const QString& resolvedPath) const
{
    if (m_home.isEmpty() || resolvedPath == m_home || !resolvedPath.startsWith(m_home + u'/'))
        return false;
    if (resolvedPath.contains(QLatin1String("/../")))
        return false;
    const QStringList below = componentsOf(resolvedPath.mid(m_home.size() + 1));
    if (below.isEmpty())
        return false;
    if (isOneOf(identityAt(resolvedPath), m_protectedFolders))
        return false;
    // Nothing at any depth of a synced folder.
    QString ancestor = m_home;
    for (const QString& component : below) {
        ancestor += u'/' + component;
        if (isOneOf(identityAt(ancestor), m_syncedFolders))
            return false;
    }
    return true;
}

const CleanupRules::Volume* CleanupRules::volumeHolding(const QString& resolvedPath) const
{
    const Volume* holding = nullptr;
    for (const Volume& volume : m_volumes) {
        const QString root = QDir::cleanPath(volume.mountPoint);
        if (root == QLatin1String("/") || !resolvedPath.startsWith(root + u'/'))
            continue;
        if (!holding || root.size() > holding->mountPoint.size())
            holding = &volume;
    }
    return holding;
}

bool CleanupRules::hasVolumePathShape(const QString& resolvedPath) const
{
    if (resolvedPath.contains(QLatin1String("/../")))
        return false;
    const Volume* volume = volumeHolding(resolvedPath);
    return volume && componentsOf(resolvedPath).size() > componentsOf(volume->mountPoint).size();
}

bool CleanupRules::isAllowedOnAVolume(const QString& resolvedPath) const
{
    if (!hasVolumePathShape(resolvedPath))
        return false;
    // The path must be there and on the disk itself: a plain folder where a
    // disk is not mounted now lies on the startup disk.
    struct stat status {};
    if (::lstat(QFile::encodeName(resolvedPath).constData(), &status) != 0)
        return false;
    return status.st_dev == volumeHolding(resolvedPath)->device;
}

bool CleanupRules::isAllowed(const QString& path) const
{
    const QString resolvedPath = resolved(path);
    return isAllowedInsideHome(resolvedPath) || isAllowedOnAVolume(resolvedPath);
}

} // namespace Features::Storage
