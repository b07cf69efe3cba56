#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace Platform {
class VolumeInfo;
}

namespace Features::Storage {

struct HomePlaces;

// Which paths may ever be removed: strictly inside the home folder, but not
// the standard folders themselves nor anything in the synced Library
// folders; or below the mount point of a disk the person sees as their own.
// Folders are recognised by device and inode, never by their names' text, so
// another spelling of a protected folder is still that folder.
class CleanupRules {
public:
    // A disk's mount point and the device its files are on.
    struct Volume {
        QString mountPoint;
        dev_t device = 0;
    };

    // `protectedFolders` and `syncedFolders` are paths; those that exist are
    // recognised by what they are when a rule is asked.
    CleanupRules(QString home, QStringList protectedFolders, QStringList syncedFolders, QList<Volume> volumes);

    // The person's: the standard folders and their XDG twins, the Library
    // twins ~/.config and ~/.local, and the user-visible mounts.
    static CleanupRules forPerson(const HomePlaces& places, const Platform::VolumeInfo& volumes);

    static const QStringList& protectedHomeFolderNames();
    static const QStringList& syncedLibraryFolderNames();
    // The folders named in $XDG_CONFIG_HOME/user-dirs.dirs, "$HOME" expanded.
    static QStringList userDirectories(const QString& home, const QString& configFolder);

    // Symbolic links resolved as far as the path exists, "." and ".." taken out.
    static QString resolved(const QString& path);

    bool isAllowedInsideHome(const QString& resolvedPath) const;
    bool hasVolumePathShape(const QString& resolvedPath) const;
    bool isAllowedOnAVolume(const QString& resolvedPath) const;
    // Resolves `path`, then the home rule or the volume rule.
    bool isAllowed(const QString& path) const;

    const QString& home() const { return m_home; }

private:
    const Volume* volumeHolding(const QString& resolvedPath) const;

    QString m_home;
    QStringList m_protectedFolders;
    QStringList m_syncedFolders;
    QList<Volume> m_volumes;
};

} // namespace Features::Storage
