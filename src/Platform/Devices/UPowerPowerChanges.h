#pragma once

#include "Platform/Devices/PowerChanges.h"

#include <QDBusConnection>

namespace Platform::Linux {

// UPower's property changes on the system bus: its own OnBattery and each
// device's level and state. Without UPower nothing is announced.
class UPowerPowerChanges : public PowerChanges {
    Q_OBJECT
public:
    UPowerPowerChanges();
    explicit UPowerPowerChanges(QDBusConnection bus);

    void setWatching(bool watching) override;
    bool isWatching() const override { return m_watching; }

private slots:
    void announce();

private:
    QDBusConnection m_bus;
    bool m_watching = false;
};

} // namespace Platform::Linux
