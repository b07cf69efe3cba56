#pragma once

#include "Features/Storage/Duplicates/DuplicateFile.h"

#include <QList>
#include <QString>

#include <optional>

namespace Features::Storage {

// Files of identical contents; identified by their digest.
struct DuplicateGroup {
    QString digest; // SHA-256 of the contents, 64 lower-case hexadecimal digits
    QList<DuplicateFile> files; // oldest first
    qint64 bytes = 0; // the size of one copy

    // What removing every copy but the one at `keeping` (exact text) gives back.
    qint64 reclaimable(const std::optional<QString>& keeping) const;

    bool operator==(const DuplicateGroup&) const = default;
};

} // namespace Features::Storage
