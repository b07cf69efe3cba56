#pragma once

#include "Platform/Storage/Trash.h"

namespace Platform::Linux {

// The Trash of the home folder as desktops share it: the items under files/,
// each with its restore record under info/. Symbolic links are never followed,
// neither when measuring nor when deleting, so nothing outside the Trash is
// touched. Items of other disks go to that disk's own Trash, under its
// top folder: ".Trash/<uid>" when ".Trash" is a sticky folder of its own,
// else ".Trash-<uid>".
class LinuxTrash : public Trash {
public:
    LinuxTrash();
    explicit LinuxTrash(QString root);

    // $XDG_DATA_HOME/Trash, by default ~/.local/share/Trash.
    static QString homeTrash();

    const QString& root() const { return m_root; }

    Base::Result<TrashMeasurement> measure() override;
    Base::Result<TrashEmptying> empty() override;
    Base::Result<QString> moveToTrash(const QString& folder, const QString& name) override;
    Base::Result<void> putBack(const QString& trashed, const QString& folder, const QString& name) override;

private:
    QString m_root;
};

} // namespace Platform::Linux
