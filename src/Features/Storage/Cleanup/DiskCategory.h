#pragma once

#include "Features/Storage/Cleanup/DiskCandidate.h"
#include "Features/Storage/Cleanup/DiskCategoryKind.h"

#include <QList>

namespace Features::Storage {

// One cleanup category with its candidates, largest first.
struct DiskCategory {
    DiskCategoryKind kind = DiskCategoryKind::caches;
    QList<DiskCandidate> candidates;

    bool operator==(const DiskCategory&) const = default;

    // The safety level that carries most of the bytes; ties go to the level
    // that loses more.
    Core::ReclaimableSafety typicalSafety() const;
};

} // namespace Features::Storage
