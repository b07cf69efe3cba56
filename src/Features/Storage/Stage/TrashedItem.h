#pragma once

#include <QString>

#include <optional>

namespace Features::Storage {

// Where one entry of a cleanup was, and where it now lies in the Trash.
struct TrashedItem {
    QString original;
    QString trashed;
    std::optional<qint64> bytes;

    bool operator==(const TrashedItem&) const = default;
};

} // namespace Features::Storage
