#pragma once

#include "Base/Result.h"

#include <QList>
#include <QString>

#include <optional>

namespace Platform {

// What the person's Trashes hold, the home one and each drive's: one entry per item, its allocated size on
// disk, or nothing when the item could not be looked at.
struct TrashMeasurement {
    QList<std::optional<qint64>> itemSizes;
};

// What emptying did, once a Trash could be opened.
struct TrashEmptying {
    int kept = 0;  // items that could not be removed and stay in the Trash
    // Why, for each Trash that kept something or could not be opened: its
    // drive's mount point and the first reason ("/media/me/USB: Permission
    // denied"), the home Trash by the reason alone; joined by "; ".
    QString error;
};

// The person's Trash. Every call blocks; measuring and emptying are made from
// a worker thread.
class Trash {
public:
    virtual ~Trash() = default;
    // Fails when the home Trash could not be listed; a drive's that cannot
    // be is left out.
    virtual Base::Result<TrashMeasurement> measure() = 0;
    // Removes every item it can; what cannot be removed stays. Fails when
    // no Trash could be opened at all.
    virtual Base::Result<TrashEmptying> empty() = 0;

    // Moves the entry `name` of `folder` (absolute, no symbolic link on the
    // way) into the Trash of its own file system, never copying and never
    // deleting; gives where it now lies. A link is moved itself. Fails when
    // the folder's path holds a link, or no Trash serves the entry's disk.
    virtual Base::Result<QString> moveToTrash(const QString& folder, const QString& name) = 0;
    // Moves an item that lies in a Trash's files folder back to `name` in
    // `folder` (absolute, no link on the way; made when missing). A place
    // taken meanwhile is never overwritten.
    virtual Base::Result<void> putBack(const QString& trashed, const QString& folder, const QString& name) = 0;
};

} // namespace Platform
