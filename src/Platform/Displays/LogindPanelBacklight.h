#pragma once

#include "Platform/Displays/PanelBacklight.h"

#include <QDBusConnection>
#include <QString>

namespace Platform::Linux {

// Reads /sys/class/backlight and asks logind to write it (SetBrightness on
// the caller's session), so no privilege is needed. Firmware interfaces are
// preferred to platform ones, and those to raw ones, as the kernel advises.
class LogindPanelBacklight : public PanelBacklight {
public:
    LogindPanelBacklight();
    LogindPanelBacklight(QString sysfsRoot, QDBusConnection bus);

    std::optional<double> level() override;
    bool setLevel(double level) override;

private:
    struct Device {
        QString name;
        QString folder;
        int maximum = 0;
    };
    std::optional<Device> device() const;

    QString m_root;
    QDBusConnection m_bus;
};

} // namespace Platform::Linux
