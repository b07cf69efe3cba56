#pragma once

#include <QString>
#include <QStringList>

namespace Features::DiskImages {

// One disk image the person attached, with its volumes and what they offer
// at their top level; or a downloaded AppImage, an image holding that one
// app and no volume.
struct MountedImage {
    QString imagePath;
    QStringList mountPoints = {}; // each volume's, in the disk service's order
    QStringList apps = {}; // AppImages
    QStringList packages = {}; // Debian packages
    QStringList filesystems = {}; // the disk service's file system of each mount point
    QStringList loops = {}; // the loop devices that hold it

    QString id() const { return imagePath; }
    // The first volume's name; without a volume, the file's name less its
    // extension.
    QString name() const;

    bool operator==(const MountedImage&) const = default;
};

} // namespace Features::DiskImages
