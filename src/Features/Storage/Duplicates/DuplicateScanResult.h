#pragma once

#include "Features/Storage/Duplicates/DuplicateGroup.h"

#include <QList>

namespace Features::Storage {

// What a duplicate scan found.
struct DuplicateScanResult {
    QList<DuplicateGroup> groups; // largest reclaimable first
    int clonesLeftAlone = 0; // identical files left out as clones of another
    qint64 skipped = 0; // entries that vanished or could not be read during the walk

    bool operator==(const DuplicateScanResult&) const = default;
};

} // namespace Features::Storage
