#pragma once

#include "Platform/Storage/BlockDevices.h"

#include <QHash>
#include <QMutex>

namespace Platform::Fake {

// Counters a test sets per device name; every name is its own drive unless
// told otherwise. Safe to read from any thread.
class FakeBlockDevices : public BlockDevices {
public:
    std::optional<Counters> counters(const QString& deviceName) override;
    QString driveName(const QString& deviceName) override;

    void setDrive(const QString& deviceName, const QString& driveName);

private:
    QMutex m_mutex;
    QHash<QString, Counters> m_counters;
    QHash<QString, QString> m_drives;
};

} // namespace Platform::Fake
