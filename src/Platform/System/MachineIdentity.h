#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Platform {

// What the machine says about itself, as raw texts for the callers to read:
// the operating system's release file, the processor listing, the kernel's
// statistics, the firmware's product fields and the installed memory. Each
// is nothing when it cannot be read.
class MachineIdentity {
public:
    virtual ~MachineIdentity() = default;

    // The os-release file: KEY=value lines, values possibly quoted.
    virtual std::optional<QByteArray> osRelease() = 0;
    // The processor listing: "key : value" lines, one block per processor.
    virtual std::optional<QByteArray> processorInfo() = 0;
    // The kernel's statistics file, which holds the boot time.
    virtual std::optional<QByteArray> kernelStatistics() = 0;
    // One product field of the firmware ("sys_vendor", "product_name"),
    // trimmed; nothing where the machine has none or it is empty.
    virtual std::optional<QString> firmwareField(const QString& name) = 0;
    // Installed memory in bytes.
    virtual std::optional<quint64> physicalMemory() = 0;
};

} // namespace Platform
