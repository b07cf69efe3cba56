#pragma once

#include "Platform/Storage/MountTable.h"

#include <QString>

#include <optional>

namespace Platform {

// What the storage scans ask of the mounted file systems: the mount table,
// one file system's space and label, and whose removable media count as the
// person's. Blocking: small file reads and statvfs.
class VolumeInfo {
public:
    struct Reading {
        std::optional<QString> name; // the file system's label
        qint64 total = 0;
        std::optional<qint64> available;
    };

    virtual ~VolumeInfo() = default;

    virtual MountTable mountTable() const = 0;
    // The file system that holds `path`, or none when it cannot be read.
    virtual std::optional<Reading> read(const QString& path) const = 0;
    // The login name whose removable-media folders count as the person's.
    virtual QString userName() const = 0;
};

} // namespace Platform
