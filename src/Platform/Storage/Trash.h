#pragma once

#include "Base/Result.h"

#include <QList>
#include <QString>

#include <optional>

namespace Platform {

// What the person's Trash holds: one entry per item, its allocated size on
// disk, or nothing when the item could not be looked at.
struct TrashMeasurement {
    QList<std::optional<qint64>> itemSizes;
};

// What emptying did, once the Trash could be opened.
struct TrashEmptying {
    int kept = 0;  // items that could not be removed and stay in the Trash
    QString error; // why the first of them could not be removed
};

// The person's Trash. Every call blocks; measuring and emptying are made from
// a worker thread.
class Trash {
public:
    virtual ~Trash() = default;
    // Fails when the Trash could not be listed.
    virtual Base::Result<TrashMeasurement> measure() = 0;
    // Removes every item it can; what cannot be removed stays. Fails when
    // the Trash could not be opened at all.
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
