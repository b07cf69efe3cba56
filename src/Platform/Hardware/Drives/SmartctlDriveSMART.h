#pragma once

#include "Platform/Hardware/Drives/DriveSMART.h"

#include <QByteArray>
#include <QStringList>

namespace Platform {
class SystemCommands;
}

namespace Platform::Linux {

// SMART reports through smartctl's JSON output, when smartmontools is
// installed; without it, or without the rights to open the disk, nothing is
// read.
class SmartctlDriveSMART : public DriveSMART {
public:
    explicit SmartctlDriveSMART(const SystemCommands& commands);

    std::optional<CDiskSMARTData> readNVMe(const QString& diskName) override;
    std::optional<CDiskSMARTData> readATA(const QString& diskName) override;

    // A bare kernel disk name, so that "/dev/" and it name a device node.
    static bool isDiskName(const QString& diskName);

private:
    std::optional<QByteArray> report(const QString& diskName, const QStringList& options) const;

    const SystemCommands& m_commands;
};

} // namespace Platform::Linux
