#pragma once

#include "Platform/System/MachineIdentity.h"

namespace Platform::Linux {

// /etc/os-release (or /usr/lib/os-release), /proc/cpuinfo, /proc/stat,
// /sys/class/dmi/id and the page count of physical memory.
class LinuxMachineIdentity : public MachineIdentity {
public:
    std::optional<QByteArray> osRelease() override;
    std::optional<QByteArray> processorInfo() override;
    std::optional<QByteArray> kernelStatistics() override;
    std::optional<QString> firmwareField(const QString& name) override;
    std::optional<quint64> physicalMemory() override;
};

} // namespace Platform::Linux
