#include "Features/Storage/Duplicates/DuplicateGroup.h"

namespace Features::Storage {

qint64 DuplicateGroup::reclaimable(const std::optional<QString>& keeping) const
{
    qint64 total = 0;
    for (const DuplicateFile& file : files) {
        if (!keeping || file.path != *keeping)
            total += file.freedBytes();
    }
    return total;
}

} // namespace Features::Storage
