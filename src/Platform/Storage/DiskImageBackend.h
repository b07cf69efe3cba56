#pragma once

#include "Base/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class QObject;

namespace Platform {

// One loop device and the file systems on it: the loop's own block device
// or its partitions, each with where it is mounted.
struct LoopDevice {
    struct Volume {
        QString filesystem; // the file system's object
        QStringList mountPoints;
        bool operator==(const Volume&) const = default;
    };

    QString object; // the loop's block device
    QString backingFile;
    std::optional<qint64> setupByUid;
    QList<Volume> volumes; // in the service's order of objects

    bool operator==(const LoopDevice&) const = default;
};

// Disk images attached as loop devices by the disk service. Every call
// blocks for at most `timeout`: call it off the GUI thread.
class DiskImageBackend {
public:
    using Timeout = std::chrono::milliseconds;

    virtual ~DiskImageBackend() = default;

    // Every loop device with a backing file; nothing when the service
    // cannot be asked.
    virtual std::optional<QList<LoopDevice>> loopDevices(Timeout timeout) = 0;
    // Attaches the file read-only; gives the new loop device's object.
    virtual Base::Result<QString> setUpLoop(const QString& imagePath, Timeout timeout) = 0;
    // Mounts one file system where the service chooses; gives the mount point.
    virtual Base::Result<QString> mount(const QString& filesystem, Timeout timeout) = 0;
    virtual Base::Result<void> unmount(const QString& filesystem, Timeout timeout) = 0;
    virtual Base::Result<void> deleteLoop(const QString& loop, Timeout timeout) = 0;

    // Calls `changed` on `context`'s thread, while it lives, when a device
    // appears or a file system's mount points change.
    virtual void watch(QObject* context, std::function<void()> changed) = 0;
};

} // namespace Platform
