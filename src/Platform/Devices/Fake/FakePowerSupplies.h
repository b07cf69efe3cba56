#pragma once

#include "Platform/Devices/PowerSupplies.h"

#include <QMutex>

namespace Platform::Fake {

// Power supplies a test sets.
class FakePowerSupplies : public PowerSupplies {
public:
    QList<PowerSupply> supplies() const override
    {
        QMutexLocker lock(&m_mutex);
        ++m_reads;
        return m_supplies;
    }

    void setSupplies(const QList<PowerSupply>& supplies)
    {
        QMutexLocker lock(&m_mutex);
        m_supplies = supplies;
    }

    int readCount() const
    {
        QMutexLocker lock(&m_mutex);
        return m_reads;
    }

private:
    mutable QMutex m_mutex;
    QList<PowerSupply> m_supplies;
    mutable int m_reads = 0;
};

} // namespace Platform::Fake
