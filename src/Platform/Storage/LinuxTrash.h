#pragma once

#include "Platform/Storage/MountTable.h"
#include "Platform/Storage/Trash.h"

#include <functional>

namespace Platform::Linux {

// The Trash of the home folder as desktops share it: the items under files/,
// each with its restore record under info/. Symbolic links are never followed,
// neither when measuring nor when deleting, so nothing outside the Trash is
// touched. Items of other disks go to that disk's own Trash, under its
// top folder: ".Trash/<uid>" when ".Trash" is a sticky folder of its own,
// else ".Trash-<uid>". Measuring and emptying cover the home Trash and the
// Trash of this user on every mounted local file system that has one; a
// drive's Trash is never made by looking for it.
class LinuxTrash : public Trash {
public:
    using Mounts = std::function<MountTable()>;

    // The home Trash and the drives of /proc/self/mountinfo.
    LinuxTrash();
    // The Trash at `root`, and the drives of `mounts` when given.
    explicit LinuxTrash(QString root, Mounts mounts = {});

    // $XDG_DATA_HOME/Trash, by default ~/.local/share/Trash.
    static QString homeTrash();
    static MountTable currentMounts();

    const QString& root() const { return m_root; }

    Base::Result<TrashMeasurement> measure() override;
    Base::Result<TrashEmptying> empty() override;
    Base::Result<QString> moveToTrash(const QString& folder, const QString& name) override;
    Base::Result<void> putBack(const QString& trashed, const QString& folder, const QString& name) override;

private:
    struct Folder {
        QString path;
        QString place; // empty for the home Trash, else the drive's mount point
    };
    // The home Trash first, then each drive's, each folder once.
    QList<Folder> folders() const;

    QString m_root;
    Mounts m_mounts;
};

} // namespace Platform::Linux
