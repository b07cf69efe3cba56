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

// The person's Trash. Both calls block and are made from a worker thread.
class Trash {
public:
    virtual ~Trash() = default;
    // Fails when the Trash could not be listed.
    virtual Base::Result<TrashMeasurement> measure() = 0;
    // Removes every item it can; what cannot be removed stays. Fails when
    // the Trash could not be opened at all.
    virtual Base::Result<TrashEmptying> empty() = 0;
};

} // namespace Platform
