#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Features::Trash {

// What the Trash holds, as the confirmation tells it.
struct TrashContents {
    int count = 0;
    std::optional<qint64> knownBytes; // sum of the sizes that are known; nothing when none is
    int unsizedCount = 0;             // items whose size is not in `knownBytes`

    // Counts the items and adds up the sizes that are known.
    static TrashContents fromItemSizes(const QList<std::optional<qint64>>& sizes);

    // "1 item" for one, else the count and " items".
    static QString items(int count);

    // "3 items, 12.3 MB", "1 item, size unknown", "2 items, at least 1 KB".
    QString description() const;

    bool operator==(const TrashContents&) const = default;
};

} // namespace Features::Trash
