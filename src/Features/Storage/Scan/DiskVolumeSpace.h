#pragma once

#include <QString>

#include <optional>

namespace Platform {
class VolumeInfo;
}

namespace Features::Storage {


// The size and free space of the file system that holds a folder.
struct DiskVolumeSpace {
    QString name;
    qint64 total = 0;
    qint64 available = 0;

    bool operator==(const DiskVolumeSpace&) const = default;

    // Nothing when the file system cannot be read or reports no size. A
    // file system without a label is called "This computer".
    static std::optional<DiskVolumeSpace> read(const QString& path, const Platform::VolumeInfo& volumes);

    static QString unnamedVolumeName();
};

} // namespace Features::Storage
