#pragma once

#include "Platform/Devices/PowerSupplies.h"

#include <QString>

namespace Platform::Linux {

// Reads /sys/class/power_supply/*/uevent (or the same layout under another
// root, for tests).
class SysfsPowerSupplies : public PowerSupplies {
public:
    explicit SysfsPowerSupplies(QString root = QStringLiteral("/sys/class/power_supply"));

    QList<PowerSupply> supplies() const override;

private:
    QString m_root;
};

} // namespace Platform::Linux
