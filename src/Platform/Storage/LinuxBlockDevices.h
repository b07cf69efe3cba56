#pragma once

#include "Platform/Storage/BlockDevices.h"

#include "Platform/Hardware/KeptOpenFile.h"

#include <QHash>
#include <QHashFunctions>
#include <QMutex>

#include <unordered_map>

namespace Platform::Linux {

// Drives and their byte counters from sysfs (/sys/class/block/<name>).
class LinuxBlockDevices : public BlockDevices {
public:
    // `root` is prefixed to the sysfs paths (tests serve a folder).
    explicit LinuxBlockDevices(QString root = {});

    std::optional<Counters> counters(const QString& deviceName) override;
    QString driveName(const QString& deviceName) override;
    std::optional<bool> isRotational(quint64 device) override;

private:
    QString m_root;
    // A kernel name's drive follows from the name (sdb1 is on sdb whichever
    // stick it is), so each is resolved through sysfs links once.
    QMutex m_drivesLock;
    QHash<QString, QString> m_drives;
    // Each drive's counters are read every sample, so its file stays open.
    QMutex m_countersLock;
    std::unordered_map<QString, KeptOpenFile> m_counters;
};

} // namespace Platform::Linux
