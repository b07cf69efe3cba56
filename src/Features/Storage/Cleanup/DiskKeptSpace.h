#pragma once

#include <optional>

#include <QtGlobal>

namespace Features::Storage {

struct DiskVolumeSpace;

// How the used space of a disk divides: what the cleanup found, the
// applications and the rest.
struct DiskKeptSpace {
    std::optional<qint64> applications;
    qint64 rest = 0;

    bool operator==(const DiskKeptSpace&) const = default;

    static DiskKeptSpace split(const DiskVolumeSpace& volume, qint64 found, std::optional<qint64> applications);
};

} // namespace Features::Storage
