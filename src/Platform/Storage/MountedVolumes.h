#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Platform {

// What the system says of the mounted volumes a person might call disks. A
// value the system does not report is absent. Blocking: call it off the GUI
// thread; it never waits on a network file system.
class MountedVolumes {
public:
    struct Volume {
        QString mountPoint;
        // The kernel name of the device it is mounted from ("sda1"); absent
        // for anything not mounted from a device node.
        std::optional<QString> deviceName;
        std::optional<QString> name;
        std::optional<QString> format;
        std::optional<qint64> totalBytes;
        std::optional<qint64> availableBytes;
        // Space the system would free for important work; absent where the
        // system keeps no such figure.
        std::optional<qint64> availableForImportantUsage;
        std::optional<bool> isInternal;
        std::optional<bool> isEjectable;
        std::optional<bool> isBrowsable;

        bool operator==(const Volume&) const = default;
    };

    virtual ~MountedVolumes() = default;

    // In the system's order.
    virtual QList<Volume> current() = 0;
};

} // namespace Platform
