#pragma once

#include "Platform/Storage/MountTable.h"

#include <QString>

#include <optional>

namespace Features::Storage {

// What the storage scans ask of the mounted file systems. The Linux form
// reads /proc/self/mountinfo, statvfs and /dev/disk/by-label; tests fake it.
class VolumeInfo {
public:
    struct Reading {
        std::optional<QString> name; // the file system's label
        qint64 total = 0;
        std::optional<qint64> available;
    };

    virtual ~VolumeInfo() = default;

    virtual Platform::MountTable mountTable() const = 0;
    // The file system that holds `path`, or none when it cannot be read.
    virtual std::optional<Reading> read(const QString& path) const = 0;
    // The login name whose removable-media folders count as the person's.
    virtual QString userName() const = 0;
};

} // namespace Features::Storage
