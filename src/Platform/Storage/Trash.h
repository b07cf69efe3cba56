#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Platform {

// What the person's Trash holds: one entry per item, its allocated size on
// disk, or nothing when the item could not be looked at.
struct TrashMeasurement {
    bool readable = true; // false: the Trash could not be listed, `error` says why
    QString error;
    QList<std::optional<qint64>> itemSizes;
};

// What emptying did.
struct TrashEmptying {
    bool attempted = true; // false: the Trash could not be opened at all
    int kept = 0;          // items that could not be removed and stay in the Trash
    QString error;         // why the first of them, or the whole attempt, failed
};

// The person's Trash. Both calls block and are made from a worker thread.
class Trash {
public:
    virtual ~Trash() = default;
    virtual TrashMeasurement measure() = 0;
    // Removes every item it can; what cannot be removed stays.
    virtual TrashEmptying empty() = 0;
};

} // namespace Platform
