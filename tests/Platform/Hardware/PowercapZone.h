#pragma once

#include "Support/FileTree.h"

// One RAPL zone under class/powercap of a sysfs tree: its name, its energy
// counter and the range that counter goes round at.
inline void writePowercapZone(const FileTree& sysfs, const QString& zone, const QByteArray& name,
                              const QByteArray& energy, const QByteArray& range = "262143328850")
{
    sysfs.write(QStringLiteral("class/powercap/%1/name").arg(zone), name + '\n');
    sysfs.write(QStringLiteral("class/powercap/%1/energy_uj").arg(zone), energy + '\n');
    sysfs.write(QStringLiteral("class/powercap/%1/max_energy_range_uj").arg(zone), range + '\n');
}
