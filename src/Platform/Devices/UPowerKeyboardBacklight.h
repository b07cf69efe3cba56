#pragma once

#include "Platform/Devices/KeyboardBacklight.h"

#include <QDBusConnection>
#include <QString>

namespace Platform::Linux {

// UPower's KbdBacklight; where UPower offers none, the kernel's
// `*::kbd_backlight` LEDs, read from sysfs and written through logind
// (SetBrightness on the caller's session), the built-in keyboard's before a
// USB one's. Calls to UPower wait at most a second.
class UPowerKeyboardBacklight : public KeyboardBacklight {
public:
    UPowerKeyboardBacklight();
    UPowerKeyboardBacklight(QDBusConnection systemBus, QString ledsRoot);

    Base::Result<std::optional<double>> level() override;
    bool setLevel(double level) override;

private:
    struct Led {
        QString name;
        QString folder;
        int maximum = 0;
    };
    Base::Result<std::optional<int>> upowerMaximum();
    std::optional<Led> led() const;

    QDBusConnection m_bus;
    QString m_ledsRoot;
};

} // namespace Platform::Linux
