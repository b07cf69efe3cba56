#pragma once

#include "Platform/Storage/VolumeInfo.h"

namespace Platform::Linux {

// Mounts from /proc/self/mountinfo, space from statvfs ("available" is what
// an unprivileged user may still write), the name from /dev/disk/by-label.
class LinuxVolumeInfo : public VolumeInfo {
public:
    MountTable mountTable() const override;
    std::optional<Reading> read(const QString& path) const override;
    QString userName() const override;

    // A label as udev writes it in a link name ("My\x20Disk" is "My Disk").
    static QString labelFromLinkName(const QString& linkName);
};

} // namespace Platform::Linux
