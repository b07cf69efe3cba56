#pragma once

#include "Platform/Hardware/KeptOpenFile.h"
#include "Platform/Storage/MountTable.h"
#include "Platform/Storage/MountedVolumes.h"

#include <QHash>
#include <QMutex>

#include <functional>

namespace Platform::Linux {

// Volumes from /proc/self/mountinfo, chosen by source and type before any of
// them is looked at, so a hung network mount is never touched; space from
// statvfs; label and bus from udev's data; removability from sysfs.
class LinuxMountedVolumes : public MountedVolumes {
public:
    struct Space {
        qint64 total = 0;
        qint64 available = 0;
    };
    using SpaceReader = std::function<std::optional<Space>(const QString& mountPoint)>;

    // `root` is prefixed to every system path read (tests serve a folder);
    // the space reader defaults to statvfs.
    explicit LinuxMountedVolumes(QString root = {}, QString userName = {}, SpaceReader space = {});

    QList<Volume> current() override;

    static std::optional<Space> statFileSystem(const QString& mountPoint);

private:
    // What sysfs says of a mounted device: fixed while the mount table is,
    // so a sample resolves its links once, not every time.
    struct DeviceFacts {
        QString kernelName; // its sysfs folder's name; empty without one
        bool isRemovable = false;
    };

    QByteArray read(const QString& systemPath) const;
    DeviceFacts deviceFacts(const QString& device);

    QString m_root;
    QString m_userName;
    SpaceReader m_space;
    QMutex m_factsLock;
    // The kernel marks the kept table when a mount comes or goes, so the
    // table is read and compared only then.
    KeptOpenFile m_mountInfo;
    QByteArray m_factsTable;
    QList<MountTable::Mount> m_diskMounts;
    QHash<QString, DeviceFacts> m_facts;
};

} // namespace Platform::Linux
