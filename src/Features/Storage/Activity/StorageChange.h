#pragma once

#include <QString>

#include <optional>

namespace Features::Storage {

// How one measured place changed between two snapshots; a side is absent
// when the place was not measured then.
struct StorageChange {
    QString path;
    QString name;
    std::optional<qint64> before;
    std::optional<qint64> after;

    bool operator==(const StorageChange&) const = default;
};

} // namespace Features::Storage
