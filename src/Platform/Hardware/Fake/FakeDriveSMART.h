#pragma once

#include "Platform/Hardware/Drives/DriveSMART.h"

#include <QHash>
#include <QMutex>

namespace Platform::Fake {

// SMART reports a test sets per disk name.
class FakeDriveSMART : public DriveSMART {
public:
    std::optional<CDiskSMARTData> readNVMe(const QString& diskName) override;
    std::optional<CDiskSMARTData> readATA(const QString& diskName) override;

    void setNVMe(const QString& diskName, const CDiskSMARTData& data);
    void setATA(const QString& diskName, const CDiskSMARTData& data);

private:
    QMutex m_mutex;
    QHash<QString, CDiskSMARTData> m_nvme;
    QHash<QString, CDiskSMARTData> m_ata;
};

} // namespace Platform::Fake
