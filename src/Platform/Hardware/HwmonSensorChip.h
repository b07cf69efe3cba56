#pragma once

#include "Platform/Hardware/SensorChip.h"
#include "Platform/Hardware/SensorKeyResponder.h"

namespace Platform::Linux {

// Presents the hwmon sensors (temperatures, battery voltage, power meters
// and fans) as chip keys, under the names the sensor catalogue looks
// for; the table in the source maps drivers to keys. Values are "flt "
// (degrees Celsius, volts, watts, revolutions per minute), read afresh at
// every request; "FNum" ("ui8 ") counts the fans. The sensors are found once,
// at construction; `hwmonRoot` lets tests point it at a fixture tree.
class HwmonSensorChip : public SensorChip {
public:
    explicit HwmonSensorChip(const QString& hwmonRoot = QStringLiteral("/sys/class/hwmon"));

    bool isPresent() override;
    int open() override;
    std::optional<QByteArray> call(const QByteArray& request) override;

private:
    static QList<SensorKeyResponder::Key> keysUnder(const QString& hwmonRoot);

    SensorKeyResponder m_responder;
};

} // namespace Platform::Linux
