#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Platform {
class MachineIdentity;
}

namespace Core {

// What the machine is, read once: its model from the firmware, the processor's
// name, the installed memory, the distribution and its version, and when it
// started.
struct MachineFacts {
    std::optional<QString> modelIdentifier;
    std::optional<QString> chip;
    std::optional<quint64> memoryBytes;
    // "Debian GNU/Linux 12"; "Linux" when the release file says nothing.
    QString operatingSystem;
    std::optional<QDateTime> bootedAt;

    bool operator==(const MachineFacts&) const = default;

    // A few small file reads on the calling thread.
    static MachineFacts from(Platform::MachineIdentity& identity);
};

} // namespace Core
