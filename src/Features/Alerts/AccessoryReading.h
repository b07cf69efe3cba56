#pragma once

#include <QString>

namespace Features::Alerts {

// One accessory's lowest battery level, the case left out where the
// earbuds report.
struct AccessoryReading {
    QString id;
    QString name;
    int percent = 0;

    bool operator==(const AccessoryReading&) const = default;
};

} // namespace Features::Alerts
