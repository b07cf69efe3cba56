#pragma once

#include "Platform/Hardware/Drives/DriveSMART.h"

#include <memory>

class QDBusConnection;

namespace Platform::Linux {

// ATA SMART as udisks2 reads it for everyone, which needs no rights to the
// device; where udisks2 has nothing for the drive, and for NVMe, the reader
// it stands in front of (smartctl).
class UDisksDriveSMART : public DriveSMART {
public:
    // The system bus when no address is given.
    UDisksDriveSMART(std::unique_ptr<DriveSMART> fallback, QString busAddress = {});
    ~UDisksDriveSMART() override;

    std::optional<CDiskSMARTData> readNVMe(const QString& diskName) override;
    std::optional<CDiskSMARTData> readATA(const QString& diskName) override;

private:
    QDBusConnection connection() const;
    std::optional<CDiskSMARTData> readFromDaemon(const QString& diskName) const;

    std::unique_ptr<DriveSMART> m_fallback;
    QString m_busAddress;
};

} // namespace Platform::Linux
